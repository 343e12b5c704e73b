---@meta
-- The Lua API of Outpost for the Lua language server, written by `outpost --lua-api` from the
-- bindings themselves. Do not edit: regenerate with `./run api`.

-- src/script

engine = {}

---@param ... any
function engine.Log(...) end

---@param ... any
function engine.LogWarning(...) end

---@param ... any
function engine.LogError(...) end

---@param ... any
function engine.LogAssert(...) end

---@param ... any
function engine.LogException(...) end

---@param value any
---@return boolean
function engine.IsNone(value) end

---@param name string
---@return engine.SceneObject?
function engine.Find(name) end

---@param tag string
---@return engine.SceneObject?
function engine.FindWithTag(tag) end

---@param tag string
---@return engine.SceneObject[]
function engine.FindGameObjectsWithTag(tag) end

---@param name? string
---@return engine.SceneObject
function engine.CreateObject(name) end

---@param obj engine.SceneObject
function engine.Destroy(obj) end

---@enum engine.RuntimePlatform
engine.RuntimePlatform = {
  OSXPlayer = 1,
  WindowsPlayer = 2,
  IPhonePlayer = 8,
  Android = 11,
  LinuxPlayer = 13,
  WebGLPlayer = 17,
}

---@enum engine.Space
engine.Space = {
  World = 0,
  Self = 1,
}

---@enum engine.ScreenOrientation
engine.ScreenOrientation = {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  Landscape = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
}

---@enum engine.TextureFormat
engine.TextureFormat = {
  RGB24 = 3,
  RGBA32 = 4,
  ARGB32 = 4,
  RGB565 = 7,
  ARGB4444 = 2,
}

---@enum engine.FilterMode
engine.FilterMode = {
  Point = 0,
  Bilinear = 1,
  Trilinear = 2,
}

---@enum engine.TextureWrapMode
engine.TextureWrapMode = {
  Repeat = 0,
  Clamp = 1,
  Mirror = 2,
}

---@enum engine.CameraClearFlags
engine.CameraClearFlags = {
  Skybox = 1,
  SolidColor = 2,
  Color = 2,
  Depth = 3,
  Nothing = 4,
}

---@enum engine.TouchPhase
engine.TouchPhase = {
  Began = 0,
  Moved = 1,
  Stationary = 2,
  Ended = 3,
  Canceled = 4,
}

---@enum engine.RenderMode
engine.RenderMode = {
  ScreenSpaceOverlay = 0,
}

---@enum engine.FontStyle
engine.FontStyle = {
  Normal = 0,
  Bold = 1,
  Italic = 2,
  BoldAndItalic = 3,
}

---@enum engine.TextAnchor
engine.TextAnchor = {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
}

---@enum engine.HorizontalWrapMode
engine.HorizontalWrapMode = {
  Wrap = 0,
  Overflow = 1,
}

---@enum engine.VerticalWrapMode
engine.VerticalWrapMode = {
  Truncate = 0,
  Overflow = 1,
}

---@enum engine.PointerButton
engine.PointerButton = {
  Left = 0,
  Right = 1,
  Middle = 2,
}

---@enum engine.Ease
engine.Ease = {
  Unset = 0,
  Linear = 1,
  InSine = 2,
  OutSine = 3,
  InOutSine = 4,
  InQuad = 5,
  OutQuad = 6,
  InOutQuad = 7,
  InCubic = 8,
  OutCubic = 9,
  InOutCubic = 10,
  InQuart = 11,
  OutQuart = 12,
  InOutQuart = 13,
  InQuint = 14,
  OutQuint = 15,
  InOutQuint = 16,
  InExpo = 17,
  OutExpo = 18,
  InOutExpo = 19,
  InCirc = 20,
  OutCirc = 21,
  InOutCirc = 22,
  InElastic = 23,
  OutElastic = 24,
  InOutElastic = 25,
  InBack = 26,
  OutBack = 27,
  InOutBack = 28,
  InBounce = 29,
  OutBounce = 30,
  InOutBounce = 31,
}

---@enum engine.LoopType
engine.LoopType = {
  Restart = 0,
  Yoyo = 1,
}

---@class engine.Vector2
---@field x number
---@field y number
---@field magnitude number (read-only)
---@field sqrMagnitude number (read-only)
---@field normalized engine.Vector2 (read-only)
---@field zero engine.Vector2 (of the class table, read-only)
---@field one engine.Vector2 (of the class table, read-only)
---@field up engine.Vector2 (of the class table, read-only)
---@field down engine.Vector2 (of the class table, read-only)
---@field left engine.Vector2 (of the class table, read-only)
---@field right engine.Vector2 (of the class table, read-only)
---@overload fun(): engine.Vector2
---@overload fun(arg1: number, arg2: number): engine.Vector2
---@operator add(engine.Vector2): engine.Vector2
---@operator sub(engine.Vector2): engine.Vector2
---@operator unm: engine.Vector2
---@operator div(number): engine.Vector2
---@operator mul(number): engine.Vector2
---@operator mul(engine.Vector2): engine.Vector2
engine.Vector2 = {}

---@overload fun(arg1: number, arg2: number): engine.Vector2
---@return engine.Vector2
function engine.Vector2.New() end

function engine.Vector2:Normalize() end

---@param x number
---@param y number
function engine.Vector2:Set(x, y) end

---@return engine.Vector3
function engine.Vector2:ToVector3() end

---@param a engine.Vector2
---@param b engine.Vector2
---@return number
function engine.Vector2.Dot(a, b) end

---@param a engine.Vector2
---@param b engine.Vector2
---@return number
function engine.Vector2.Distance(a, b) end

---@param from engine.Vector2
---@param to engine.Vector2
---@return number
function engine.Vector2.Angle(from, to) end

---@param a engine.Vector2
---@param b engine.Vector2
---@param t number
---@return engine.Vector2
function engine.Vector2.Lerp(a, b, t) end

---@param a engine.Vector2
---@param b engine.Vector2
---@param t number
---@return engine.Vector2
function engine.Vector2.LerpUnclamped(a, b, t) end

---@param current engine.Vector2
---@param target engine.Vector2
---@param maxDistance number
---@return engine.Vector2
function engine.Vector2.MoveTowards(current, target, maxDistance) end

---@param a engine.Vector2
---@param b engine.Vector2
---@return engine.Vector2
function engine.Vector2.Scale(a, b) end

---@param a engine.Vector2
---@param b engine.Vector2
---@return engine.Vector2
function engine.Vector2.Min(a, b) end

---@param a engine.Vector2
---@param b engine.Vector2
---@return engine.Vector2
function engine.Vector2.Max(a, b) end

---@class engine.Vector3
---@field x number
---@field y number
---@field z number
---@field magnitude number (read-only)
---@field sqrMagnitude number (read-only)
---@field normalized engine.Vector3 (read-only)
---@field zero engine.Vector3 (of the class table, read-only)
---@field one engine.Vector3 (of the class table, read-only)
---@field up engine.Vector3 (of the class table, read-only)
---@field down engine.Vector3 (of the class table, read-only)
---@field left engine.Vector3 (of the class table, read-only)
---@field right engine.Vector3 (of the class table, read-only)
---@field forward engine.Vector3 (of the class table, read-only)
---@field back engine.Vector3 (of the class table, read-only)
---@overload fun(): engine.Vector3
---@overload fun(arg1: number, arg2: number): engine.Vector3
---@overload fun(arg1: number, arg2: number, arg3: number): engine.Vector3
---@operator add(engine.Vector3): engine.Vector3
---@operator sub(engine.Vector3): engine.Vector3
---@operator unm: engine.Vector3
---@operator div(number): engine.Vector3
---@operator mul(number): engine.Vector3
engine.Vector3 = {}

---@overload fun(arg1: number, arg2: number): engine.Vector3
---@overload fun(arg1: number, arg2: number, arg3: number): engine.Vector3
---@return engine.Vector3
function engine.Vector3.New() end

function engine.Vector3:Normalize() end

---@param x number
---@param y number
---@param z number
function engine.Vector3:Set(x, y, z) end

---@return engine.Vector2
function engine.Vector3:ToVector2() end

---@param a engine.Vector3
---@param b engine.Vector3
---@return number
function engine.Vector3.Dot(a, b) end

---@param a engine.Vector3
---@param b engine.Vector3
---@return engine.Vector3
function engine.Vector3.Cross(a, b) end

---@param a engine.Vector3
---@param b engine.Vector3
---@return number
function engine.Vector3.Distance(a, b) end

---@param from engine.Vector3
---@param to engine.Vector3
---@return number
function engine.Vector3.Angle(from, to) end

---@param a engine.Vector3
---@param b engine.Vector3
---@param t number
---@return engine.Vector3
function engine.Vector3.Lerp(a, b, t) end

---@param a engine.Vector3
---@param b engine.Vector3
---@param t number
---@return engine.Vector3
function engine.Vector3.LerpUnclamped(a, b, t) end

---@param current engine.Vector3
---@param target engine.Vector3
---@param maxDistance number
---@return engine.Vector3
function engine.Vector3.MoveTowards(current, target, maxDistance) end

---@param a engine.Vector3
---@param b engine.Vector3
---@return engine.Vector3
function engine.Vector3.Scale(a, b) end

---@param a engine.Vector3
---@param b engine.Vector3
---@return engine.Vector3
function engine.Vector3.Min(a, b) end

---@param a engine.Vector3
---@param b engine.Vector3
---@return engine.Vector3
function engine.Vector3.Max(a, b) end

---@param v engine.Vector3
---@param onNormal engine.Vector3
---@return engine.Vector3
function engine.Vector3.Project(v, onNormal) end

---@param v engine.Vector3
---@param planeNormal engine.Vector3
---@return engine.Vector3
function engine.Vector3.ProjectOnPlane(v, planeNormal) end

---@param direction engine.Vector3
---@param normal engine.Vector3
---@return engine.Vector3
function engine.Vector3.Reflect(direction, normal) end

---@class engine.Vector4
---@field x number
---@field y number
---@field z number
---@field w number
---@field magnitude number (read-only)
---@field sqrMagnitude number (read-only)
---@field normalized engine.Vector4 (read-only)
---@field zero engine.Vector4 (of the class table, read-only)
---@field one engine.Vector4 (of the class table, read-only)
---@overload fun(): engine.Vector4
---@overload fun(arg1: number, arg2: number, arg3: number, arg4: number): engine.Vector4
---@operator add(engine.Vector4): engine.Vector4
---@operator sub(engine.Vector4): engine.Vector4
---@operator unm: engine.Vector4
---@operator div(number): engine.Vector4
---@operator mul(number): engine.Vector4
engine.Vector4 = {}

---@overload fun(arg1: number, arg2: number, arg3: number, arg4: number): engine.Vector4
---@return engine.Vector4
function engine.Vector4.New() end

function engine.Vector4:Normalize() end

---@param x number
---@param y number
---@param z number
---@param w number
function engine.Vector4:Set(x, y, z, w) end

---@param a engine.Vector4
---@param b engine.Vector4
---@return number
function engine.Vector4.Dot(a, b) end

---@param a engine.Vector4
---@param b engine.Vector4
---@return number
function engine.Vector4.Distance(a, b) end

---@param a engine.Vector4
---@param b engine.Vector4
---@param t number
---@return engine.Vector4
function engine.Vector4.Lerp(a, b, t) end

---@param a engine.Vector4
---@param b engine.Vector4
---@return engine.Vector4
function engine.Vector4.Scale(a, b) end

---@class engine.Quaternion
---@field x number
---@field y number
---@field z number
---@field w number
---@field eulerAngles engine.Vector3
---@field normalized engine.Quaternion (read-only)
---@field identity engine.Quaternion (of the class table, read-only)
---@overload fun(): engine.Quaternion
---@overload fun(arg1: number, arg2: number, arg3: number, arg4: number): engine.Quaternion
---@operator mul(engine.Vector3): engine.Vector3
---@operator mul(engine.Quaternion): engine.Quaternion
engine.Quaternion = {}

---@overload fun(arg1: number, arg2: number, arg3: number, arg4: number): engine.Quaternion
---@return engine.Quaternion
function engine.Quaternion.New() end

function engine.Quaternion:Normalize() end

---@param x number
---@param y number
---@param z number
---@param w number
function engine.Quaternion:Set(x, y, z, w) end

---@overload fun(euler: engine.Vector3): engine.Quaternion
---@param x number
---@param y number
---@param z number
---@return engine.Quaternion
function engine.Quaternion.Euler(x, y, z) end

---@param degrees number
---@param axis engine.Vector3
---@return engine.Quaternion
function engine.Quaternion.AngleAxis(degrees, axis) end

---@param forward engine.Vector3
---@param up engine.Vector3
---@return engine.Quaternion
function engine.Quaternion.LookRotation(forward, up) end

---@param from engine.Vector3
---@param to engine.Vector3
---@return engine.Quaternion
function engine.Quaternion.FromToRotation(from, to) end

---@param q engine.Quaternion
---@return engine.Quaternion
function engine.Quaternion.Inverse(q) end

---@param a engine.Quaternion
---@param b engine.Quaternion
---@return number
function engine.Quaternion.Dot(a, b) end

---@param a engine.Quaternion
---@param b engine.Quaternion
---@return number
function engine.Quaternion.Angle(a, b) end

---@param a engine.Quaternion
---@param b engine.Quaternion
---@param t number
---@return engine.Quaternion
function engine.Quaternion.Slerp(a, b, t) end

---@param a engine.Quaternion
---@param b engine.Quaternion
---@param t number
---@return engine.Quaternion
function engine.Quaternion.SlerpUnclamped(a, b, t) end

---@param a engine.Quaternion
---@param b engine.Quaternion
---@param t number
---@return engine.Quaternion
function engine.Quaternion.Lerp(a, b, t) end

---@param from engine.Quaternion
---@param to engine.Quaternion
---@param maxDegrees number
---@return engine.Quaternion
function engine.Quaternion.RotateTowards(from, to, maxDegrees) end

---@class engine.Color
---@field r number
---@field g number
---@field b number
---@field a number
---@field grayscale number (read-only)
---@field red engine.Color (of the class table, read-only)
---@field green engine.Color (of the class table, read-only)
---@field blue engine.Color (of the class table, read-only)
---@field white engine.Color (of the class table, read-only)
---@field black engine.Color (of the class table, read-only)
---@field yellow engine.Color (of the class table, read-only)
---@field cyan engine.Color (of the class table, read-only)
---@field magenta engine.Color (of the class table, read-only)
---@field gray engine.Color (of the class table, read-only)
---@field grey engine.Color (of the class table, read-only)
---@field clear engine.Color (of the class table, read-only)
---@overload fun(): engine.Color
---@overload fun(arg1: number, arg2: number, arg3: number): engine.Color
---@overload fun(arg1: number, arg2: number, arg3: number, arg4: number): engine.Color
---@operator add(engine.Color): engine.Color
---@operator sub(engine.Color): engine.Color
---@operator div(number): engine.Color
---@operator mul(number): engine.Color
---@operator mul(engine.Color): engine.Color
engine.Color = {}

---@overload fun(arg1: number, arg2: number, arg3: number): engine.Color
---@overload fun(arg1: number, arg2: number, arg3: number, arg4: number): engine.Color
---@return engine.Color
function engine.Color.New() end

---@return engine.Color32
function engine.Color:ToColor32() end

---@param a engine.Color
---@param b engine.Color
---@param t number
---@return engine.Color
function engine.Color.Lerp(a, b, t) end

---@param a engine.Color
---@param b engine.Color
---@param t number
---@return engine.Color
function engine.Color.LerpUnclamped(a, b, t) end

---@class engine.Color32
---@field r integer
---@field g integer
---@field b integer
---@field a integer
---@overload fun(): engine.Color32
---@overload fun(arg1: integer, arg2: integer, arg3: integer, arg4: integer): engine.Color32
engine.Color32 = {}

---@overload fun(arg1: integer, arg2: integer, arg3: integer, arg4: integer): engine.Color32
---@return engine.Color32
function engine.Color32.New() end

---@return engine.Color
function engine.Color32:ToColor() end

---@param x engine.Color32
---@param y engine.Color32
---@param t number
---@return engine.Color32
function engine.Color32.Lerp(x, y, t) end

---@class engine.Rect
---@field x number
---@field y number
---@field width number
---@field height number
---@field xMin number (read-only)
---@field yMin number (read-only)
---@field xMax number (read-only)
---@field yMax number (read-only)
---@field center engine.Vector2 (read-only)
---@field size engine.Vector2 (read-only)
---@field position engine.Vector2 (read-only)
---@field min engine.Vector2 (read-only)
---@field max engine.Vector2 (read-only)
---@overload fun(): engine.Rect
---@overload fun(arg1: number, arg2: number, arg3: number, arg4: number): engine.Rect
engine.Rect = {}

---@overload fun(arg1: number, arg2: number, arg3: number, arg4: number): engine.Rect
---@return engine.Rect
function engine.Rect.New() end

---@return boolean
function engine.Rect:Contains() end

---@param other engine.Rect
---@return boolean
function engine.Rect:Overlaps(other) end

---@param xMin number
---@param yMin number
---@param xMax number
---@param yMax number
---@return engine.Rect
function engine.Rect.MinMaxRect(xMin, yMin, xMax, yMax) end

---@class engine.Ray
---@field origin engine.Vector3
---@field direction engine.Vector3
---@overload fun(): engine.Ray
---@overload fun(arg1: engine.Vector3, arg2: engine.Vector3): engine.Ray
engine.Ray = {}

---@overload fun(arg1: engine.Vector3, arg2: engine.Vector3): engine.Ray
---@return engine.Ray
function engine.Ray.New() end

---@param distance number
---@return engine.Vector3
function engine.Ray:GetPoint(distance) end

---@class engine.Matrix4x4
---@field identity engine.Matrix4x4 (of the class table, read-only)
---@field zero engine.Matrix4x4 (of the class table, read-only)
---@field inverse engine.Matrix4x4 (read-only)
---@field transpose engine.Matrix4x4 (read-only)
---@field determinant number (read-only)
---@field m00 number
---@field m01 number
---@field m02 number
---@field m03 number
---@field m10 number
---@field m11 number
---@field m12 number
---@field m13 number
---@field m20 number
---@field m21 number
---@field m22 number
---@field m23 number
---@field m30 number
---@field m31 number
---@field m32 number
---@field m33 number
---@overload fun(): engine.Matrix4x4
---@operator mul(engine.Vector4): engine.Vector4
---@operator mul(engine.Matrix4x4): engine.Matrix4x4
engine.Matrix4x4 = {}

---@return engine.Matrix4x4
function engine.Matrix4x4.New() end

---@param point engine.Vector3
---@return engine.Vector3
function engine.Matrix4x4:MultiplyPoint(point) end

---@param point engine.Vector3
---@return engine.Vector3
function engine.Matrix4x4:MultiplyPoint3x4(point) end

---@param v engine.Vector3
---@return engine.Vector3
function engine.Matrix4x4:MultiplyVector(v) end

---@param column integer
---@return engine.Vector4
function engine.Matrix4x4:GetColumn(column) end

---@param row integer
---@return engine.Vector4
function engine.Matrix4x4:GetRow(row) end

---@param row integer
---@param column integer
---@return number
function engine.Matrix4x4:Get(row, column) end

---@param arg1 engine.Vector3
---@param arg2 engine.Quaternion
---@param arg3 engine.Vector3
---@return engine.Matrix4x4
function engine.Matrix4x4.TRS(arg1, arg2, arg3) end

---@param vector engine.Vector3
---@return engine.Matrix4x4
function engine.Matrix4x4.Translate(vector) end

---@param q engine.Quaternion
---@return engine.Matrix4x4
function engine.Matrix4x4.Rotate(q) end

---@param vector engine.Vector3
---@return engine.Matrix4x4
function engine.Matrix4x4.Scale(vector) end

---@class engine.LayerMask
---@field value integer
---@overload fun(): engine.LayerMask
engine.LayerMask = {}

---@return engine.LayerMask
function engine.LayerMask.New() end

---@param name string
---@return integer
function engine.LayerMask.NameToLayer(name) end

---@param layer integer
---@return string
function engine.LayerMask.LayerToName(layer) end

---@param layerName string
---@param ... any
---@return integer
function engine.LayerMask.GetMask(layerName, ...) end

---@class engine.Mathf
---@field PI number (of the class table, read-only)
---@field Deg2Rad number (of the class table, read-only)
---@field Rad2Deg number (of the class table, read-only)
---@field Epsilon number (of the class table, read-only)
---@field Infinity number (of the class table, read-only)
engine.Mathf = {}

---@param v number
---@return number
function engine.Mathf.Abs(v) end

---@param a number
---@param ... any
---@return number
function engine.Mathf.Min(a, ...) end

---@param a number
---@param ... any
---@return number
function engine.Mathf.Max(a, ...) end

---@param v number
---@return number
function engine.Mathf.Sqrt(v) end

---@param v number
---@return number
function engine.Mathf.Sin(v) end

---@param v number
---@return number
function engine.Mathf.Cos(v) end

---@param v number
---@return number
function engine.Mathf.Tan(v) end

---@param v number
---@return number
function engine.Mathf.Asin(v) end

---@param v number
---@return number
function engine.Mathf.Acos(v) end

---@param v number
---@return number
function engine.Mathf.Atan(v) end

---@param y number
---@param x number
---@return number
function engine.Mathf.Atan2(y, x) end

---@param x number
---@param y number
---@return number
function engine.Mathf.Pow(x, y) end

---@param v number
---@return number
function engine.Mathf.Exp(v) end

---@param v number
---@param base? number
---@return number
function engine.Mathf.Log(v, base) end

---@param v number
---@return number
function engine.Mathf.Log10(v) end

---@param v number
---@return number
function engine.Mathf.Floor(v) end

---@param v number
---@return number
function engine.Mathf.Ceil(v) end

---@param arg1 number
---@return number
function engine.Mathf.Round(arg1) end

---@param arg1 number
---@return integer
function engine.Mathf.FloorToInt(arg1) end

---@param arg1 number
---@return integer
function engine.Mathf.CeilToInt(arg1) end

---@param arg1 number
---@return integer
function engine.Mathf.RoundToInt(arg1) end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@return number
function engine.Mathf.Clamp(arg1, arg2, arg3) end

---@param arg1 number
---@return number
function engine.Mathf.Clamp01(arg1) end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@return number
function engine.Mathf.Lerp(arg1, arg2, arg3) end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@return number
function engine.Mathf.LerpUnclamped(arg1, arg2, arg3) end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@return number
function engine.Mathf.InverseLerp(arg1, arg2, arg3) end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@return number
function engine.Mathf.MoveTowards(arg1, arg2, arg3) end

---@param arg1 number
---@param arg2 number
---@return boolean
function engine.Mathf.Approximately(arg1, arg2) end

---@param arg1 number
---@return number
function engine.Mathf.Sign(arg1) end

---@param arg1 number
---@param arg2 number
---@return number
function engine.Mathf.Repeat(arg1, arg2) end

---@param arg1 number
---@param arg2 number
---@return number
function engine.Mathf.PingPong(arg1, arg2) end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@return number
function engine.Mathf.SmoothStep(arg1, arg2, arg3) end

---@param arg1 number
---@param arg2 number
---@return number
function engine.Mathf.DeltaAngle(arg1, arg2) end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@return number
function engine.Mathf.LerpAngle(arg1, arg2, arg3) end

---@param arg1 integer
---@return boolean
function engine.Mathf.IsPowerOfTwo(arg1) end

---@param arg1 integer
---@return integer
function engine.Mathf.NextPowerOfTwo(arg1) end

---@param v integer
---@return integer
function engine.Mathf.ClosestPowerOfTwo(v) end

---@class engine.Time
---@field time number (of the class table, read-only)
---@field unscaledTime number (of the class table, read-only)
---@field deltaTime number (of the class table, read-only)
---@field unscaledDeltaTime number (of the class table, read-only)
---@field fixedDeltaTime number (of the class table)
---@field fixedTime number (of the class table, read-only)
---@field frameCount integer (of the class table, read-only)
---@field timeScale number (of the class table)
---@field realtimeSinceStartup number (of the class table, read-only)
engine.Time = {}

---@class engine.Application
---@field platform engine.RuntimePlatform (of the class table, read-only)
---@field isFocused boolean (of the class table, read-only)
---@field isBatchMode boolean (of the class table, read-only)
---@field version string (of the class table, read-only)
---@field persistentDataPath string (of the class table, read-only)
---@field streamingAssetsPath string (of the class table, read-only)
engine.Application = {}

function engine.Application.Quit() end

---@class engine.Object
engine.Object = {}

function engine.Object.Destroy() end

---@overload fun(original: engine.SceneObject, parent?: engine.SceneObject|engine.Component, worldPositionStays?: boolean): engine.SceneObject
---@overload fun(original: engine.Component, parent?: engine.SceneObject|engine.Component, worldPositionStays?: boolean): engine.Component
---@param template engine.TemplateAsset
---@param parent? engine.SceneObject|engine.Component
---@return engine.SceneObject
function engine.Object.Instantiate(template, parent) end

---@class engine.SceneObject: engine.Object
---@field name string
---@field tag string
---@field layer integer
---@field activeSelf boolean (read-only)
---@field activeInHierarchy boolean (read-only)
---@field parent engine.SceneObject? (read-only)
---@field childCount integer (read-only)
---@field transform engine.Transform (read-only)
---@overload fun(): engine.SceneObject
---@overload fun(name?: string): engine.SceneObject
engine.SceneObject = {}

---@overload fun(name?: string): engine.SceneObject
---@return engine.SceneObject
function engine.SceneObject.New() end

---@param active boolean
function engine.SceneObject:SetActive(active) end

---@param parent? engine.SceneObject
---@param worldPositionStays? boolean
function engine.SceneObject:SetParent(parent, worldPositionStays) end

---@param index integer
---@return engine.SceneObject?
function engine.SceneObject:GetChild(index) end

---@param tag string
---@return boolean
function engine.SceneObject:CompareTag(tag) end

---@param type table|string
---@return engine.Component?
function engine.SceneObject:GetComponent(type) end

---@param type table|string
---@return engine.Component[]
function engine.SceneObject:GetComponents(type) end

---@param type table|string
---@param includeInactive? boolean
---@return engine.Component?
function engine.SceneObject:GetComponentInChildren(type, includeInactive) end

---@param type table|string
---@return engine.Component?
function engine.SceneObject:GetComponentInParent(type) end

---@param type table|string
---@return engine.Component?
function engine.SceneObject:AddComponent(type) end

---@class engine.Component: engine.Object
---@field gameObject engine.SceneObject (read-only)
---@field transform engine.Transform (read-only)
---@field enabled boolean
---@field isActiveAndEnabled boolean (read-only)
---@field name string (read-only)
---@field tag string (read-only)
engine.Component = {}

---@param tag string
---@return boolean
function engine.Component:CompareTag(tag) end

---@param type table|string
---@return engine.Component?
function engine.Component:GetComponent(type) end

---@param type table|string
---@return engine.Component[]
function engine.Component:GetComponents(type) end

---@param type table|string
---@param includeInactive? boolean
---@return engine.Component?
function engine.Component:GetComponentInChildren(type, includeInactive) end

---@param type table|string
---@return engine.Component?
function engine.Component:GetComponentInParent(type) end

---@class engine.Transform: engine.Component
---@field position engine.Vector3
---@field localPosition engine.Vector3
---@field rotation engine.Quaternion
---@field localRotation engine.Quaternion
---@field eulerAngles engine.Vector3
---@field localEulerAngles engine.Vector3
---@field localScale engine.Vector3
---@field lossyScale engine.Vector3 (read-only)
---@field right engine.Vector3 (read-only)
---@field up engine.Vector3 (read-only)
---@field forward engine.Vector3 (read-only)
---@field localToWorldMatrix engine.Matrix4x4 (read-only)
---@field worldToLocalMatrix engine.Matrix4x4 (read-only)
---@field parent engine.Transform?
---@field childCount integer (read-only)
---@field root engine.Transform (read-only)
---@field hasChanged boolean
engine.Transform = {}

---@param parent? engine.Transform
---@param worldPositionStays? boolean
function engine.Transform:SetParent(parent, worldPositionStays) end

---@param index integer
---@return engine.Transform?
function engine.Transform:GetChild(index) end

---@param path string
---@return engine.Transform?
function engine.Transform:Find(path) end

---@param ancestor engine.Transform
---@return boolean
function engine.Transform:IsChildOf(ancestor) end

---@return integer
function engine.Transform:GetSiblingIndex() end

---@param index integer
function engine.Transform:SetSiblingIndex(index) end

function engine.Transform:SetAsFirstSibling() end

function engine.Transform:SetAsLastSibling() end

---@param position engine.Vector3
---@return engine.Vector3
function engine.Transform:TransformPoint(position) end

---@param position engine.Vector3
---@return engine.Vector3
function engine.Transform:InverseTransformPoint(position) end

---@param direction engine.Vector3
---@return engine.Vector3
function engine.Transform:TransformDirection(direction) end

---@param direction engine.Vector3
---@return engine.Vector3
function engine.Transform:InverseTransformDirection(direction) end

---@param v engine.Vector3
---@return engine.Vector3
function engine.Transform:TransformVector(v) end

---@param v engine.Vector3
---@return engine.Vector3
function engine.Transform:InverseTransformVector(v) end

---@param position engine.Vector3
---@param rotation engine.Quaternion
function engine.Transform:SetPositionAndRotation(position, rotation) end

---@param point engine.Vector3
---@param axis engine.Vector3
---@param degrees number
function engine.Transform:RotateAround(point, axis, degrees) end

---@overload fun(self: engine.Transform, x: number, y: number, z: number, relativeTo?: engine.Space)
---@param translation engine.Vector3
---@param relativeTo? engine.Space
function engine.Transform:Translate(translation, relativeTo) end

---@overload fun(self: engine.Transform, xAngle: number, yAngle: number, zAngle: number, relativeTo?: engine.Space)
---@overload fun(self: engine.Transform, axis: engine.Vector3, angle: number, relativeTo?: engine.Space)
---@param eulers engine.Vector3
---@param relativeTo? engine.Space
function engine.Transform:Rotate(eulers, relativeTo) end

---@param target engine.Transform|engine.Vector3
---@param worldUp? engine.Vector3
function engine.Transform:LookAt(target, worldUp) end

---@param to engine.Vector3
---@param s number
---@return engine.Tween?
function engine.Transform:DOMove(to, s) end

---@param to engine.Vector3
---@param s number
---@return engine.Tween?
function engine.Transform:DOLocalMove(to, s) end

---@return engine.Tween?
function engine.Transform:DOScale() end

---@param euler engine.Vector3
---@param s number
---@return engine.Tween?
function engine.Transform:DORotate(euler, s) end

---@param euler engine.Vector3
---@param s number
---@return engine.Tween?
function engine.Transform:DOLocalRotate(euler, s) end

---@param to engine.Vector2
---@param s number
---@param snapping? boolean
---@return engine.Tween?
function engine.Transform:DOAnchorPos(to, s, snapping) end

---@param complete? boolean
---@return integer
function engine.Transform:DOKill(complete) end

---@class engine.SleepTimeout
engine.SleepTimeout = {}

engine.SleepTimeout.NeverSleep = -1

engine.SleepTimeout.SystemSetting = -2

---@class engine.Screen
---@field width integer (of the class table, read-only)
---@field height integer (of the class table, read-only)
---@field sleepTimeout integer (of the class table)
---@field orientation engine.ScreenOrientation (of the class table)
---@field autorotateToPortrait boolean (of the class table)
---@field autorotateToPortraitUpsideDown boolean (of the class table)
---@field autorotateToLandscapeLeft boolean (of the class table)
---@field autorotateToLandscapeRight boolean (of the class table)
engine.Screen = {}

---@class engine.Asset: engine.Object
---@field name string (read-only)
engine.Asset = {}

---@class engine.TextAsset: engine.Asset
---@field text string (read-only)
---@field bytes string (read-only)
engine.TextAsset = {}

---@class engine.TemplateAsset: engine.Asset
---@field text string (read-only)
engine.TemplateAsset = {}

---@class engine.ArchiveManifest: engine.Asset
engine.ArchiveManifest = {}

---@return string[]
function engine.ArchiveManifest:GetAllAssetBundles() end

---@param archive string
---@return string[]
function engine.ArchiveManifest:GetAllDependencies(archive) end

---@class engine.Archive
engine.Archive = {}

---@return string[]
function engine.Archive:GetAllAssetNames() end

---@param name string
---@return engine.Asset?
function engine.Archive:LoadAsset(name) end

---@param name string
---@return boolean
function engine.Archive:Contains(name) end

function engine.Archive:Unload() end

---@class engine.Texture2D: engine.Asset
---@field width integer (read-only)
---@field height integer (read-only)
---@field format engine.TextureFormat (read-only)
---@field name string (read-only)
---@field filterMode engine.FilterMode
---@field wrapMode engine.TextureWrapMode
---@field isReadable boolean (read-only)
---@field mipmapCount integer (read-only)
---@overload fun(arg1: integer, arg2: integer): engine.Texture2D
---@overload fun(arg1: integer, arg2: integer, arg3: engine.TextureFormat, arg4: boolean): engine.Texture2D
engine.Texture2D = {}

---@overload fun(arg1: integer, arg2: integer, arg3: engine.TextureFormat, arg4: boolean): engine.Texture2D
---@param arg1 integer
---@param arg2 integer
---@return engine.Texture2D
function engine.Texture2D.New(arg1, arg2) end

---@param arg1 integer
---@param arg2 integer
---@return engine.Color
function engine.Texture2D:GetPixel(arg1, arg2) end

---@param x integer
---@param y integer
---@param c engine.Color
function engine.Texture2D:SetPixel(x, y, c) end

---@param u number
---@param v number
---@return engine.Color
function engine.Texture2D:GetPixelBilinear(u, v) end

---@overload fun(self: engine.Texture2D, x: integer, y: integer, blockWidth: integer, blockHeight: integer): engine.Color[]
---@return engine.Color[]
function engine.Texture2D:GetPixels() end

---@overload fun(self: engine.Texture2D, x: integer, y: integer, blockWidth: integer, blockHeight: integer, colors: engine.Color[])
---@param colors engine.Color[]
function engine.Texture2D:SetPixels(colors) end

---@return engine.Color32[]
function engine.Texture2D:GetPixels32() end

---@param colors engine.Color32[]
function engine.Texture2D:SetPixels32(colors) end

---@param arg1? boolean
---@param arg2? boolean
function engine.Texture2D:Apply(arg1, arg2) end

---@param arg1 string
---@param arg2? boolean
---@return boolean
function engine.Texture2D:LoadImage(arg1, arg2) end

---@return string
function engine.Texture2D:EncodeToPNG() end

---@param arg1 engine.Rect
---@param arg2 integer
---@param arg3 integer
---@param arg4? boolean
function engine.Texture2D:ReadPixels(arg1, arg2, arg3, arg4) end

---@param arg1 integer
---@param arg2 integer
---@param arg3? engine.TextureFormat
---@param arg4? boolean
function engine.Texture2D:Reinitialize(arg1, arg2, arg3, arg4) end

---@param arg1 integer
---@param arg2 integer
---@param arg3? engine.TextureFormat
---@param arg4? boolean
function engine.Texture2D:Resize(arg1, arg2, arg3, arg4) end

---@return string
function engine.Texture2D:GetRawTextureData() end

---@param data string
function engine.Texture2D:LoadRawTextureData(data) end

---@class engine.RenderTexture
---@field width integer (read-only)
---@field height integer (read-only)
---@field depth integer (read-only)
---@field name string
---@field active engine.RenderTexture? (of the class table)
---@overload fun(arg1: integer, arg2: integer): engine.RenderTexture
---@overload fun(arg1: integer, arg2: integer, arg3: integer): engine.RenderTexture
engine.RenderTexture = {}

---@overload fun(arg1: integer, arg2: integer, arg3: integer): engine.RenderTexture
---@param arg1 integer
---@param arg2 integer
---@return engine.RenderTexture
function engine.RenderTexture.New(arg1, arg2) end

---@return boolean
function engine.RenderTexture:Create() end

function engine.RenderTexture:Release() end

---@return boolean
function engine.RenderTexture:IsCreated() end

---@param width integer
---@param height integer
---@param depth? integer
---@return engine.RenderTexture?
function engine.RenderTexture.GetTemporary(width, height, depth) end

---@param rt? engine.RenderTexture
function engine.RenderTexture.ReleaseTemporary(rt) end

---@class engine.Graphics
engine.Graphics = {}

---@param source? engine.Texture2D
---@param dest? engine.RenderTexture
function engine.Graphics.Blit(source, dest) end

---@class engine.Sprite
---@field texture engine.Texture2D? (read-only)
---@field rect engine.Rect (read-only)
---@field pivot engine.Vector2 (read-only)
---@field pixelsPerUnit number (read-only)
---@field border engine.Vector4 (read-only)
---@field name string
engine.Sprite = {}

---@param arg1? engine.Texture2D
---@param arg2 engine.Rect
---@param arg3? engine.Vector2
---@param arg4? number
---@param arg5? integer
---@param arg6? integer
---@param arg7? engine.Vector4
---@return engine.Sprite?
function engine.Sprite.Create(arg1, arg2, arg3, arg4, arg5, arg6, arg7) end

---@class engine.Shader
---@field name string (read-only)
engine.Shader = {}

---@param name string
---@return engine.Shader?
function engine.Shader.Find(name) end

---@class engine.Material
---@field shader engine.Shader?
---@field color engine.Color
---@field mainTexture engine.Texture2D?
---@field name string
---@field renderQueue integer
---@overload fun(shader?: engine.Shader): engine.Material
---@overload fun(source: engine.Material): engine.Material
engine.Material = {}

---@overload fun(source: engine.Material): engine.Material
---@param shader? engine.Shader
---@return engine.Material
function engine.Material.New(shader) end

---@param name string
---@return integer
function engine.Material:GetInt(name) end

---@param name string
---@param v integer
function engine.Material:SetInt(name, v) end

---@param name string
---@return number
function engine.Material:GetFloat(name) end

---@param name string
---@param v number
function engine.Material:SetFloat(name, v) end

---@param name string
---@return engine.Color
function engine.Material:GetColor(name) end

---@param name string
---@param c engine.Color
function engine.Material:SetColor(name, c) end

---@param name string
---@return engine.Texture2D?
function engine.Material:GetTexture(name) end

---@param name string
---@param t? engine.Texture2D
function engine.Material:SetTexture(name, t) end

---@param name string
---@return boolean
function engine.Material:HasProperty(name) end

---@param to engine.Color
---@param duration number
---@return engine.Tween?
function engine.Material:DOColor(to, duration) end

---@class engine.Renderer: engine.Component
---@field material engine.Material?
---@field sharedMaterial engine.Material?
---@field sortingOrder integer
engine.Renderer = {}

---@class engine.SpriteRenderer: engine.Renderer
---@field sprite engine.Sprite?
---@field color engine.Color
---@field flipX boolean
---@field flipY boolean
engine.SpriteRenderer = {}

---@param to engine.Color
---@param duration number
---@return engine.Tween?
function engine.SpriteRenderer:DOColor(to, duration) end

---@param a number
---@param s number
---@return engine.Tween?
function engine.SpriteRenderer:DOFade(a, s) end

---@param complete? boolean
---@return integer
function engine.SpriteRenderer:DOKill(complete) end

---@class engine.Camera: engine.Component
---@field orthographic boolean
---@field orthographicSize number
---@field fieldOfView number
---@field nearClipPlane number
---@field farClipPlane number
---@field depth number
---@field rect engine.Rect
---@field pixelRect engine.Rect (read-only)
---@field pixelWidth integer (read-only)
---@field pixelHeight integer (read-only)
---@field aspect number (read-only)
---@field clearFlags engine.CameraClearFlags
---@field backgroundColor engine.Color
---@field cullingMask integer
---@field targetTexture engine.RenderTexture?
---@field main engine.Camera? (of the class table, read-only)
---@field allCameras engine.Camera[] (of the class table, read-only)
---@field allCamerasCount integer (of the class table, read-only)
engine.Camera = {}

function engine.Camera:Render() end

---@param world engine.Vector3
---@return engine.Vector3
function engine.Camera:WorldToViewportPoint(world) end

---@param arg1 engine.Vector3
---@return engine.Vector3
function engine.Camera:ViewportToWorldPoint(arg1) end

---@param world engine.Vector3
---@return engine.Vector3
function engine.Camera:WorldToScreenPoint(world) end

---@param screen engine.Vector3
---@return engine.Vector3
function engine.Camera:ScreenToWorldPoint(screen) end

---@param arg1 engine.Vector3
---@return engine.Vector3
function engine.Camera:ScreenToViewportPoint(arg1) end

---@param arg1 engine.Vector3
---@return engine.Vector3
function engine.Camera:ViewportToScreenPoint(arg1) end

---@param screen engine.Vector3
---@return engine.Ray
function engine.Camera:ScreenPointToRay(screen) end

---@param arg1 engine.Vector3
---@return engine.Ray
function engine.Camera:ViewportPointToRay(arg1) end

---@class engine.UIEvent
---@field listenerCount integer (read-only)
---@overload fun(): engine.UIEvent
engine.UIEvent = {}

---@return engine.UIEvent
function engine.UIEvent.New() end

---@param call fun()
function engine.UIEvent:AddListener(call) end

---@param call fun()
---@return boolean
function engine.UIEvent:RemoveListener(call) end

function engine.UIEvent:RemoveAllListeners() end

function engine.UIEvent:Invoke() end

---@class engine.UIEventVector2
---@field listenerCount integer (read-only)
---@overload fun(): engine.UIEventVector2
engine.UIEventVector2 = {}

---@return engine.UIEventVector2
function engine.UIEventVector2.New() end

---@param call fun(arg1: engine.Vector2)
function engine.UIEventVector2:AddListener(call) end

---@param call fun(arg1: engine.Vector2)
---@return boolean
function engine.UIEventVector2:RemoveListener(call) end

function engine.UIEventVector2:RemoveAllListeners() end

---@param arg1 engine.Vector2
function engine.UIEventVector2:Invoke(arg1) end

---@class engine.UIEventBool
---@field listenerCount integer (read-only)
---@overload fun(): engine.UIEventBool
engine.UIEventBool = {}

---@return engine.UIEventBool
function engine.UIEventBool.New() end

---@param call fun(arg1: boolean)
function engine.UIEventBool:AddListener(call) end

---@param call fun(arg1: boolean)
---@return boolean
function engine.UIEventBool:RemoveListener(call) end

function engine.UIEventBool:RemoveAllListeners() end

---@param arg1 boolean
function engine.UIEventBool:Invoke(arg1) end

---@class engine.Touch
---@field fingerId integer
---@field position engine.Vector2
---@field deltaPosition engine.Vector2
---@field phase engine.TouchPhase
---@field tapCount integer
---@overload fun(): engine.Touch
engine.Touch = {}

---@return engine.Touch
function engine.Touch.New() end

---@class engine.Input
---@field mousePosition engine.Vector3 (of the class table, read-only)
---@field mouseScrollDelta engine.Vector2 (of the class table, read-only)
---@field touchCount integer (of the class table, read-only)
---@field touches engine.Touch[] (of the class table, read-only)
---@field multiTouchEnabled boolean (of the class table)
---@field simulateMouseWithTouches boolean (of the class table)
---@field touchSupported boolean (of the class table, read-only)
---@field anyKey boolean (of the class table, read-only)
engine.Input = {}

---@param button integer
---@return boolean
function engine.Input.GetMouseButton(button) end

---@param button integer
---@return boolean
function engine.Input.GetMouseButtonDown(button) end

---@param button integer
---@return boolean
function engine.Input.GetMouseButtonUp(button) end

---@param index integer
---@return engine.Touch
function engine.Input.GetTouch(index) end

---@class engine.RectTransform: engine.Transform
---@field anchorMin engine.Vector2
---@field anchorMax engine.Vector2
---@field pivot engine.Vector2
---@field sizeDelta engine.Vector2
---@field anchoredPosition engine.Vector2
---@field anchoredPosition3D engine.Vector3
---@field offsetMin engine.Vector2
---@field offsetMax engine.Vector2
---@field rect engine.Rect (read-only)
engine.RectTransform = {}

---@param axis engine.RectTransform.Axis
---@param size number
function engine.RectTransform:SetSizeWithCurrentAnchors(axis, size) end

---@param edge engine.RectTransform.Edge
---@param inset number
---@param size number
function engine.RectTransform:SetInsetAndSizeFromParentEdge(edge, inset, size) end

---@return engine.Vector3[]
function engine.RectTransform:GetWorldCorners() end

---@return engine.Vector3[]
function engine.RectTransform:GetLocalCorners() end

---@enum engine.RectTransform.Axis
engine.RectTransform.Axis = {
  Horizontal = 0,
  Vertical = 1,
}

---@enum engine.RectTransform.Edge
engine.RectTransform.Edge = {
  Left = 0,
  Right = 1,
  Top = 2,
  Bottom = 3,
}

---@class engine.RectTransformUtility
engine.RectTransformUtility = {}

---@param r engine.RectTransform
---@param point engine.Vector2
---@param camera? engine.Camera
---@return boolean
---@return engine.Vector2
function engine.RectTransformUtility.ScreenPointToLocalPointInRectangle(r, point, camera) end

---@param r engine.RectTransform
---@param point engine.Vector2
---@param camera? engine.Camera
---@return boolean
---@return engine.Vector3
function engine.RectTransformUtility.ScreenPointToWorldPointInRectangle(r, point, camera) end

---@param r engine.RectTransform
---@param point engine.Vector2
---@param camera? engine.Camera
---@return boolean
function engine.RectTransformUtility.RectangleContainsScreenPoint(r, point, camera) end

---@param camera? engine.Camera
---@param p engine.Vector3
---@return engine.Vector2
function engine.RectTransformUtility.WorldToScreenPoint(camera, p) end

---@class engine.Canvas: engine.Component
---@field sortingOrder integer
---@field referenceResolution engine.Vector2
---@field matchWidthOrHeight number
---@field scaleFactor number (read-only)
---@field renderMode integer (read-only)
engine.Canvas = {}

function engine.Canvas:ForceUpdate() end

---@class engine.RectMask2D: engine.Component
engine.RectMask2D = {}

---@class engine.Graphic: engine.Component
---@field color engine.Color
---@field material engine.Material?
---@field raycastTarget boolean
---@field rectTransform engine.RectTransform (read-only)
---@field canvas engine.Canvas? (read-only)
engine.Graphic = {}

---@class engine.Image: engine.Graphic
---@field sprite engine.Sprite?
---@field overrideSprite engine.Sprite?
---@field texture engine.Texture2D?
---@field type engine.Image.Type
---@field preserveAspect boolean
engine.Image = {}

function engine.Image:SetNativeSize() end

---@enum engine.Image.Type
engine.Image.Type = {
  Simple = 0,
  Sliced = 1,
}

---@class engine.Text: engine.Graphic
---@field text string
---@field fontSize integer
---@field fontStyle engine.FontStyle
---@field alignment engine.TextAnchor
---@field supportRichText boolean
---@field horizontalOverflow engine.HorizontalWrapMode
---@field verticalOverflow engine.VerticalWrapMode
---@field lineSpacing number
---@field preferredWidth number (read-only)
---@field preferredHeight number (read-only)
engine.Text = {}

---@class engine.ColorBlock
---@field normalColor engine.Color
---@field highlightedColor engine.Color
---@field pressedColor engine.Color
---@field disabledColor engine.Color
---@field colorMultiplier number
---@field fadeDuration number
---@overload fun(): engine.ColorBlock
engine.ColorBlock = {}

---@return engine.ColorBlock
function engine.ColorBlock.New() end

---@class engine.SpriteState
---@field highlightedSprite engine.Sprite?
---@field pressedSprite engine.Sprite?
---@field disabledSprite engine.Sprite?
---@overload fun(): engine.SpriteState
engine.SpriteState = {}

---@return engine.SpriteState
function engine.SpriteState.New() end

---@class engine.Selectable: engine.Component
---@field interactable boolean
---@field transition engine.Selectable.Transition
---@field colors engine.ColorBlock
---@field spriteState engine.SpriteState
---@field targetGraphic engine.Graphic?
engine.Selectable = {}

---@return engine.Selectable.State
function engine.Selectable:GetState() end

---@enum engine.Selectable.Transition
engine.Selectable.Transition = {
  None = 0,
  ColorTint = 1,
  SpriteSwap = 2,
}

---@enum engine.Selectable.State
engine.Selectable.State = {
  Normal = 0,
  Highlighted = 1,
  Pressed = 2,
  Disabled = 3,
}

---@class engine.Button: engine.Selectable
---@field onClick engine.UIEvent (read-only)
engine.Button = {}

---@class engine.ScrollRect: engine.Component
---@field content engine.RectTransform?
---@field viewport engine.RectTransform?
---@field horizontal boolean
---@field vertical boolean
---@field movementType engine.ScrollRect.MovementType
---@field elasticity number
---@field inertia boolean
---@field decelerationRate number
---@field scrollSensitivity number
---@field velocity engine.Vector2
---@field normalizedPosition engine.Vector2
---@field horizontalNormalizedPosition number
---@field verticalNormalizedPosition number
---@field onValueChanged engine.UIEventVector2 (read-only)
engine.ScrollRect = {}

function engine.ScrollRect:StopMovement() end

---@enum engine.ScrollRect.MovementType
engine.ScrollRect.MovementType = {
  Unrestricted = 0,
  Elastic = 1,
  Clamped = 2,
}

---@class engine.RaycastResult
---@field gameObject engine.SceneObject? (read-only)
---@field distance number
---@field index integer
---@field depth integer
---@field sortingOrder integer
---@field screenPosition engine.Vector2
---@field worldPosition engine.Vector3
---@field isValid boolean (read-only)
engine.RaycastResult = {}

---@class engine.PointerEventData
---@field pointerId integer
---@field button engine.PointerButton
---@field position engine.Vector2
---@field delta engine.Vector2
---@field pressPosition engine.Vector2
---@field scrollDelta engine.Vector2
---@field clickCount integer
---@field dragging boolean (read-only)
---@field pointerEnter engine.SceneObject? (read-only)
---@field pointerPress engine.SceneObject? (read-only)
---@field pointerDrag engine.SceneObject? (read-only)
---@field pointerCurrentRaycast engine.RaycastResult (read-only)
---@overload fun(): engine.PointerEventData
---@overload fun(eventSystem: any): engine.PointerEventData
engine.PointerEventData = {}

---@overload fun(eventSystem: any): engine.PointerEventData
---@return engine.PointerEventData
function engine.PointerEventData.New() end

---@class engine.EventSystem: engine.Component
---@field current engine.EventSystem? (of the class table, read-only)
---@field pixelDragThreshold integer
engine.EventSystem = {}

---@param pointerId? integer
---@return boolean
function engine.EventSystem:IsPointerOverGameObject(pointerId) end

---@param data engine.PointerEventData
---@return engine.RaycastResult[]
function engine.EventSystem:RaycastAll(data) end

---@class engine.GraphicRaycaster: engine.Component
---@field ignoreReversedGraphics boolean
engine.GraphicRaycaster = {}

---@param data engine.PointerEventData
---@return engine.RaycastResult[]
function engine.GraphicRaycaster:Raycast(data) end

---@class engine.Mesh
---@field vertices engine.Vector3[]
---@field triangles integer[]
---@field colors engine.Color[]
---@field uv engine.Vector2[]
---@field vertexCount integer (read-only)
---@overload fun(): engine.Mesh
engine.Mesh = {}

---@return engine.Mesh
function engine.Mesh.New() end

---@param v engine.Vector3[]
function engine.Mesh:SetVertices(v) end

---@param triangles integer[]
function engine.Mesh:SetTriangles(triangles) end

function engine.Mesh:Clear() end

---@class engine.MeshFilter: engine.Component
---@field mesh engine.Mesh?
---@field sharedMesh engine.Mesh?
engine.MeshFilter = {}

---@class engine.MeshRenderer: engine.Renderer
engine.MeshRenderer = {}

---@class engine.LineRenderer: engine.Renderer
---@field positionCount integer
---@field startWidth number
---@field endWidth number
---@field widthMultiplier number
---@field startColor engine.Color
---@field endColor engine.Color
---@field numCapVertices integer
---@field useWorldSpace boolean
---@field loop boolean
engine.LineRenderer = {}

---@param index integer
---@return engine.Vector3
function engine.LineRenderer:GetPosition(index) end

---@param index integer
---@param position engine.Vector3
function engine.LineRenderer:SetPosition(index, position) end

---@param positions engine.Vector3[]
function engine.LineRenderer:SetPositions(positions) end

---@return engine.Vector3[]
function engine.LineRenderer:GetPositions() end

---@class engine.TrailRenderer: engine.Renderer
---@field time number
---@field startWidth number
---@field endWidth number
---@field startColor engine.Color
---@field endColor engine.Color
---@field numCapVertices integer
---@field minVertexDistance number
---@field emitting boolean
---@field positionCount integer (read-only)
engine.TrailRenderer = {}

function engine.TrailRenderer:Clear() end

---@class engine.RainEffect: engine.Renderer
---@field intensity number
---@field windSpeedRange engine.Vector3
---@field windSpeed number (read-only)
engine.RainEffect = {}

function engine.RainEffect:PickWind() end

---@class engine.Collider: engine.Component
engine.Collider = {}

---@class engine.BoxCollider: engine.Collider
---@field center engine.Vector3
---@field size engine.Vector3
engine.BoxCollider = {}

---@class engine.PlaneCollider: engine.Collider
---@field center engine.Vector3
---@field normal engine.Vector3
---@field size engine.Vector2
engine.PlaneCollider = {}

---@class engine.RaycastHit
---@field point engine.Vector3 (read-only)
---@field normal engine.Vector3 (read-only)
---@field distance number (read-only)
---@field collider engine.Collider? (read-only)
---@field transform engine.Transform? (read-only)
---@field gameObject engine.SceneObject? (read-only)
engine.RaycastHit = {}

---@class engine.Physics
engine.Physics = {}

---@param ray engine.Ray
---@param maxDistance? number
---@param layerMask? integer
---@return boolean
---@return engine.RaycastHit?
function engine.Physics.Raycast(ray, maxDistance, layerMask) end

---@param ray engine.Ray
---@param maxDistance? number
---@param layerMask? integer
---@return engine.RaycastHit[]
function engine.Physics.RaycastAll(ray, maxDistance, layerMask) end

engine.Physics.DefaultRaycastLayers = -5

---@class engine.Tween
engine.Tween = {}

---@param ease engine.Ease
---@return engine.Tween?
function engine.Tween:SetEase(ease) end

---@param seconds number
---@return engine.Tween?
function engine.Tween:SetDelay(seconds) end

---@param n integer
---@param type? engine.LoopType
---@return engine.Tween?
function engine.Tween:SetLoops(n, type) end

---@param independent boolean
---@return engine.Tween?
function engine.Tween:SetUpdate(independent) end

---@param autoKill? boolean
---@return engine.Tween?
function engine.Tween:SetAutoKill(autoKill) end

---@param callback fun()
---@return engine.Tween?
function engine.Tween:OnStart(callback) end

---@param callback fun()
---@return engine.Tween?
function engine.Tween:OnUpdate(callback) end

---@param callback fun()
---@return engine.Tween?
function engine.Tween:OnComplete(callback) end

---@param callback fun()
---@return engine.Tween?
function engine.Tween:OnKill(callback) end

---@param complete? boolean
function engine.Tween:Kill(complete) end

function engine.Tween:Complete() end

function engine.Tween:Pause() end

function engine.Tween:Play() end

function engine.Tween:Restart() end

---@return boolean
function engine.Tween:IsActive() end

---@return boolean
function engine.Tween:IsPlaying() end

---@return boolean
function engine.Tween:IsComplete() end

---@return number
function engine.Tween:Duration() end

---@return number
function engine.Tween:Elapsed() end

---@class engine.Sequence: engine.Tween
engine.Sequence = {}

---@param tween? engine.Tween
---@return engine.Sequence?
function engine.Sequence:Append(tween) end

---@param tween? engine.Tween
---@return engine.Sequence?
function engine.Sequence:Join(tween) end

---@param at number
---@param t? engine.Tween
---@return engine.Sequence?
function engine.Sequence:Insert(at, t) end

---@param seconds number
---@return engine.Sequence?
function engine.Sequence:AppendInterval(seconds) end

---@param callback fun()
---@return engine.Sequence?
function engine.Sequence:AppendCallback(callback) end

---@param at number
---@param callback fun()
---@return engine.Sequence?
function engine.Sequence:InsertCallback(at, callback) end

---@class engine.DOTween
engine.DOTween = {}

---@param arg1 fun(): number
---@param arg2 fun(arg1: number)
---@param arg3 number
---@param arg4 number
---@return engine.Tween?
function engine.DOTween.To(arg1, arg2, arg3, arg4) end

---@return engine.Sequence?
function engine.DOTween.Sequence() end

---@param target engine.Object|engine.Material
---@param complete? boolean
---@return integer
function engine.DOTween.Kill(target, complete) end

---@param complete? boolean
---@return integer
function engine.DOTween.KillAll(complete) end

-- src/bundles

---@class AssetBundleConfig
---@field SUFFIX string (of the class table, read-only)
AssetBundleConfig = {}

---@class AssetBundleMgr
---@field DefaultModule string (of the class table)
---@field CurrentModule string (of the class table)
---@field currentModule string (of the class table)
---@field ownedModules string[] (of the class table, read-only)
AssetBundleMgr = {}

function AssetBundleMgr.Prepare() end

---@param module? string
---@return boolean
function AssetBundleMgr.HasModule(module) end

---@param module? string
---@return boolean
function AssetBundleMgr.DirectlyAddModule(module) end

---@param module? string
---@return boolean
function AssetBundleMgr.TryAddModule(module) end

---@param module? string
---@return boolean
function AssetBundleMgr.RemoveModule(module) end

---@param module_name string
function AssetBundleMgr.AddModuleDependency(module_name) end

---@param module_name string
function AssetBundleMgr.RemoveModuleDependency(module_name) end

function AssetBundleMgr.RefreshModuleDependency() end

function AssetBundleMgr.SaveOwnedModules() end

---@param file string
---@param modules string[]
function AssetBundleMgr.SaveOwnedModulesFile(file, modules) end

function AssetBundleMgr.LoadOwnedModules() end

---@param module string
function AssetBundleMgr.RemoveModuleFiles(module) end

function AssetBundleMgr.LoadModuleDependencyInfo() end

---@param text string
function AssetBundleMgr.LoadModuleDependencyInfoByText(text) end

function AssetBundleMgr.Init() end

---@param paramName string
---@param assetName? string
---@param moduleName? string
---@return engine.Asset?
function AssetBundleMgr.GetAsset(paramName, assetName, moduleName) end

---@param paramName string
---@return engine.Asset?
function AssetBundleMgr.GetLuaAsset(paramName) end

---@param paramName string
---@param moduleName? string
function AssetBundleMgr.UnLoadAssetBundle(paramName, moduleName) end

---@param paramName string
---@param moduleName? string
function AssetBundleMgr.UnLoadLuaAsset(paramName, moduleName) end

function AssetBundleMgr.InitDependenceInfo() end

---@param bundleName string
---@return engine.Archive?
function AssetBundleMgr.LoadAssetBundle(bundleName) end

---@param ab engine.Archive
---@param assetName? string
---@return engine.Asset?
function AssetBundleMgr.LoadAsset(ab, assetName) end

---@return string?
function AssetBundleMgr.GetPlatformName() end

---@return string
function AssetBundleMgr.GetTypeName() end

---@class BackgroundLoader: engine.Component
---@field Instance BackgroundLoader (of the class table, read-only)
BackgroundLoader = {}

---@param work fun(): nil|boolean|integer|number|string
---@param callback? fun(arg1: string, arg2: nil|boolean|integer|number|string, arg3: string?)
---@return boolean
function BackgroundLoader:StartLoad(work, callback) end

---@class AssetBundleUtility
---@field fileFolderName string (of the class table, read-only)
---@field fileName string (of the class table, read-only)
AssetBundleUtility = {}

---@return string
function AssetBundleUtility.GetFileFolder() end

---@return string
function AssetBundleUtility.GetAssetBundleFolder() end

---@return string
function AssetBundleUtility.GetStreamingAssetBundleFolder() end

---@return string
function AssetBundleUtility.GetManifestPath() end

---@param platform engine.RuntimePlatform
---@return string?
function AssetBundleUtility.GetPlatformName(platform) end

---@return string?
function AssetBundleUtility.GetCurrentPlatformName() end

---@param arg1 string
function AssetBundleUtility.CheckAndCopyFileFromStreamingAsset(arg1) end

---@param arg1 string
---@param arg2 string
function AssetBundleUtility.CopyFileFromStreamingAsset(arg1, arg2) end

---@param file string
---@return string
function AssetBundleUtility.GetMd5(file) end

---@param buffer string
---@return string
function AssetBundleUtility.GetMd5ByBuffer(buffer) end

---@param paramPath string
---@return string
function AssetBundleUtility.GetCRC32(paramPath) end

-- src/update

---@class engine.WebRequest
---@field url string (read-only)
---@field error string (read-only)
---@field text string (read-only)
---@field bytes string (read-only)
---@field isDone boolean (read-only)
---@field responseCode integer (read-only)
engine.WebRequest = {}

---@class FileUpdateMgr
---@field Instance FileUpdateMgr? (of the class table, read-only)
---@field needUpdate boolean (read-only)
---@field url string (read-only)
---@field module string (read-only)
---@field totalCount integer (read-only)
---@field totalSize integer (read-only)
---@field finished_count integer (read-only)
FileUpdateMgr = {}

---@param paramUrl? string
---@param parammodule? string
function FileUpdateMgr:CheckUpdate(paramUrl, parammodule) end

function FileUpdateMgr:StartUpdate() end

function FileUpdateMgr:CheckIfNeedUpdate() end

function FileUpdateMgr:TryLoadModuleDependencyBeforeFileInfo() end

---@return integer
function FileUpdateMgr:GetAppStatus() end

---@return integer
function FileUpdateMgr:GetAppVersion() end

---@param fileUrl string
---@param action fun(arg1: engine.WebRequest, arg2: string)
function FileUpdateMgr:DownloadUrlFile(fileUrl, action) end

---@param arg1 string
---@param arg2 string
function FileUpdateMgr:LoadReplayFile(arg1, arg2) end

function FileUpdateMgr:CheckUpdate_OnlyForTest() end

function FileUpdateMgr:CompareOldFile() end

function FileUpdateMgr:Dispose() end

---@param arg1 string
---@return string
function FileUpdateMgr.GetUrlWithVer(arg1) end

-- Only inside a background work function (`BackgroundLoader`).
BackgroundWork = {}

---@type string
BackgroundWork.dataPath = nil

---@param relative string
---@return string
function BackgroundWork.ReadFile(relative) end

---@param bytes string
---@return string
function BackgroundWork.UnzipBuffer(bytes) end

---@param bytes string
---@return string
function BackgroundWork.GetMd5ByBuffer(bytes) end

-- src/platform

PlatformWork = {}

---@class PlatformWork.WeChatConfig
---@field AppID string
---@field AppSecret string
---@field PartnerID string
---@field PayKey string
---@overload fun(): PlatformWork.WeChatConfig
PlatformWork.WeChatConfig = {}

---@return PlatformWork.WeChatConfig
function PlatformWork.WeChatConfig.New() end

---@class PlatformWork.AMAPConfig
---@field AmapKeyIOS string
---@field AmapKeyAndroid string
---@overload fun(): PlatformWork.AMAPConfig
PlatformWork.AMAPConfig = {}

---@return PlatformWork.AMAPConfig
function PlatformWork.AMAPConfig.New() end

---@class PlatformWork.MultiPlatform: engine.Component
---@field WeChat PlatformWork.WeChatConfig? (of the class table)
---@field amapCfg PlatformWork.AMAPConfig? (of the class table)
---@field Instance PlatformWork.MultiPlatform? (of the class table)
---@field WECHAT integer
---@field WECHAT_CIRCLE integer
---@field AMAP integer
---@field IOS_IAP integer
---@field loginAction fun(arg1: string)
---@field shareAction fun(arg1: string)
---@field payAction fun(arg1: string)
---@field signedAction fun(arg1: string)
---@field batteryAction fun(arg1: string)
---@field locationAction fun(arg1: string)
---@field recordEvent fun(arg1: string)
---@field toastEvent fun(arg1: string)
---@field alipayPayAction fun(arg1: string)
---@field alipayAuthAction fun(arg1: string)
---@field TestDelegate fun(arg1: string)
PlatformWork.MultiPlatform = {}

---@return string
function PlatformWork.MultiPlatform:getMachineId() end

---@param thirdparty integer
---@param configTab? PlatformWork.WeChatConfig
---@return boolean
function PlatformWork.MultiPlatform:thirdPartyConfigWeb(thirdparty, configTab) end

---@param thirdparty integer
---@param configTab? PlatformWork.AMAPConfig
---@return boolean
function PlatformWork.MultiPlatform:thirdPartyConfigAmap(thirdparty, configTab) end

---@param thirdparty integer
---@return boolean
function PlatformWork.MultiPlatform:isPlatformInstalled(thirdparty) end

---@param thirdparty integer
---@param callback fun(arg1: string)
---@return boolean
function PlatformWork.MultiPlatform:thirdPartyLogin(thirdparty, callback) end

---@param target integer
---@param callback fun(arg1: string)
---@param title string
---@param content string
---@param url? string
---@param img? string
---@param imgOnly boolean
---@return boolean
function PlatformWork.MultiPlatform:shareToTarget(target, callback, title, content, url, img, imgOnly) end

---@param thirdparty integer
---@param payparamTab string
---@param callback fun(arg1: string)
---@return boolean
function PlatformWork.MultiPlatform:thirdPartyPay(thirdparty, payparamTab, callback) end

---@param arg1 fun(arg1: string)
---@return string
function PlatformWork.MultiPlatform:getSignedState(arg1) end

---@param arg1 fun(arg1: string)
---@return string
function PlatformWork.MultiPlatform:getBatteryLevel(arg1) end

---@param msg string
---@return boolean
function PlatformWork.MultiPlatform:copyToClipboard(msg) end

---@return string
function PlatformWork.MultiPlatform:getClipboard() end

---@param arg1 fun(arg1: string)
function PlatformWork.MultiPlatform:requestLocation(arg1) end

---@param loParam string
---@return string
function PlatformWork.MultiPlatform:metersBetweenLocation(loParam) end

---@param filename string
---@param sampleRate integer
---@param _recordEvent fun(arg1: string)
function PlatformWork.MultiPlatform:startRecord(filename, sampleRate, _recordEvent) end

function PlatformWork.MultiPlatform:stopRecord() end

function PlatformWork.MultiPlatform:cancelRecord() end

---@param url string
function PlatformWork.MultiPlatform:openBrowser(url) end

---@param info string
---@param callback fun(arg1: string)
---@return boolean
function PlatformWork.MultiPlatform:alipayPay(info, callback) end

---@param info string
---@param callback fun(arg1: string)
---@return boolean
function PlatformWork.MultiPlatform:alipayAuth(info, callback) end

---@param packName string
---@return boolean
function PlatformWork.MultiPlatform:checkPackInfo(packName) end

---@param packageName string
---@param param string
function PlatformWork.MultiPlatform:gotoApp(packageName, param) end

---@return string
function PlatformWork.MultiPlatform:getStartData() end

---@param url string
---@param screenMode? integer
function PlatformWork.MultiPlatform:openVideo(url, screenMode) end

---@param path string
---@return boolean
function PlatformWork.MultiPlatform:InstallBundle(path) end

---@param _toastEvent fun(arg1: string)
function PlatformWork.MultiPlatform:setToastEvent(_toastEvent) end

---@return string
function PlatformWork.MultiPlatform:GetPlatformName() end

---@param filename string
---@return string
function PlatformWork.MultiPlatform:GetPersistentDataPath(filename) end

---@return string
function PlatformWork.MultiPlatform:GetFileFolder() end

---@param filename string
---@return string
function PlatformWork.MultiPlatform:GetAbsoluteFileName(filename) end

---@param file string
---@return integer
function PlatformWork.MultiPlatform:GetFileSize(file) end

---@param arg1 string
function PlatformWork.MultiPlatform:onPaySuccess(arg1) end

function PlatformWork.MultiPlatform:startLocationService() end

function PlatformWork.MultiPlatform:stopLocationService() end

---@param text string
function PlatformWork.MultiPlatform:thirdPartyLoginCall(text) end

---@param text string
function PlatformWork.MultiPlatform:shareToTargetCall(text) end

---@param text string
function PlatformWork.MultiPlatform:thirdPartyPayCall(text) end

---@param text string
function PlatformWork.MultiPlatform:alipayPayCallback(text) end

---@param text string
function PlatformWork.MultiPlatform:alipayAuthCallback(text) end

---@param text string
function PlatformWork.MultiPlatform:g_NativeRecord(text) end

---@param text string
function PlatformWork.MultiPlatform:getSignedStateCall(text) end

---@param text string
function PlatformWork.MultiPlatform:getBatteryLevelCall(text) end

---@param text string
function PlatformWork.MultiPlatform:requestLocationCall(text) end

---@param text string
function PlatformWork.MultiPlatform:g_NativeToast(text) end

---@param text string
function PlatformWork.MultiPlatform:nativeLog(text) end

---@type string
PlatformWork.MultiPlatform.PLATFORM_NAME = nil

---@class Bridge_android
---@field activity_name string (of the class table, read-only)
Bridge_android = {}

---@param path string
---@return boolean
function Bridge_android.InstallApk(path) end

---@class MethodExtensionForScene
MethodExtensionForScene = {}

---@param object engine.SceneObject
---@param callback fun(arg1: engine.SceneObject)
function MethodExtensionForScene.walk(object, callback) end

-- src/net

NetFrameWork = {}

---@enum NetFrameWork.ENetConnectState
NetFrameWork.ENetConnectState = {
  None = 0,
  DnsError = 1,
  NotReachable = 2,
  ConnectOK = 3,
  OffseLine = 4,
  ConnectError = 5,
  Close = 6,
  CryptOK = 7,
  Count = 8,
}

---@class ISerializer
ISerializer = {}

---@return boolean
function ISerializer:IsReader() end

---@return integer
function ISerializer:Length() end

---@return integer
function ISerializer:Position() end

---@class NetFrameWork.NetSystem: engine.Component
---@field Instance NetFrameWork.NetSystem? (of the class table, read-only)
NetFrameWork.NetSystem = {}

function NetFrameWork.NetSystem:Init() end

---@param address string
---@param port integer
---@param forceNoCrypt? boolean
function NetFrameWork.NetSystem:Connect(address, port, forceNoCrypt) end

function NetFrameWork.NetSystem:CloseConnect() end

---@return boolean
function NetFrameWork.NetSystem:IsConnected() end

---@param callback fun(arg1: ISerializer)
function NetFrameWork.NetSystem:SetReceiveData(callback) end

---@param callback fun(arg1: NetFrameWork.ENetConnectState)
function NetFrameWork.NetSystem:SetNetStateEvent(callback) end

---@param bytes string
function NetFrameWork.NetSystem:RecieveLocalData(bytes) end

---@class NetFrameWork.NetGlobal
NetFrameWork.NetGlobal = {}

---@param info string
function NetFrameWork.NetGlobal.Log(info) end

---@param info string
function NetFrameWork.NetGlobal.LogError(info) end

---@param assert boolean
---@param info string
function NetFrameWork.NetGlobal.AssertLog(assert, info) end

---@type string
NetFrameWork.NetGlobal.NET_NAME = nil

NetFrameWork.NetGlobal.WORLD_NAME_LEN = 17

NetFrameWork.NetGlobal.SERVER_NAME_LEN = 17

NetFrameWork.NetGlobal.MAP_NAME_LEN = 31

NetFrameWork.NetGlobal.PLATFORM_NAME_LEN = 21

NetFrameWork.NetGlobal.ACCOUNT_NAME_LEN = 41

NetFrameWork.NetGlobal.PLAYER_TOKEN_LEN = 33

NetFrameWork.NetGlobal.ACTOR_NAME_LEN = 61

NetFrameWork.NetGlobal.NPC_NAME_LEN = 61

NetFrameWork.NetGlobal.FACTION_NAME_LEN = 61

NetFrameWork.NetGlobal.USER_PASS_LEN = 16

NetFrameWork.NetGlobal.MAX_LOGIC_DATA_LEN = 4000

---@class NetFrameWork.WebRequest: engine.Component
---@field Instance NetFrameWork.WebRequest? (of the class table)
---@field voice_count integer
NetFrameWork.WebRequest = {}

---@param url string
---@param callback fun(arg1: boolean, arg2: integer, arg3: string)
---@param data? string
---@param tag? integer
---@param post? boolean
---@return boolean
function NetFrameWork.WebRequest:GetData(url, callback, data, tag, post) end

---@param url string
---@param guid integer
---@param callback fun(arg1: boolean, arg2: integer, arg3: string)
---@param data? string
---@param tag? integer
---@return boolean
function NetFrameWork.WebRequest:UploadWWWData(url, guid, callback, data, tag) end

---@param url string
---@param callback fun(arg1: boolean, arg2: integer, arg3: number)
---@param data? string
---@param tag? integer
---@return boolean
function NetFrameWork.WebRequest:GetWWWData(url, callback, data, tag) end

---@param data string
---@return NetFrameWork.WeChatLogin
function NetFrameWork.WebRequest:GetLogin(data) end

---@param data string
---@return NetFrameWork.WeChatPayInfo
function NetFrameWork.WebRequest:GetPayInfo(data) end

---@param ... any
---@return nil
function NetFrameWork.WebRequest:GetAudioClip(...) end

---@class NetFrameWork.WeChatLogin
---@field errcode string
---@field errmsg string
---@field login_str string
---@field login_sign string
---@overload fun(): NetFrameWork.WeChatLogin
NetFrameWork.WeChatLogin = {}

---@return NetFrameWork.WeChatLogin
function NetFrameWork.WeChatLogin.New() end

---@class NetFrameWork.WeChatPayInfo
---@field err_code integer
---@field pay_param string
---@field err_msg string
---@overload fun(): NetFrameWork.WeChatPayInfo
NetFrameWork.WeChatPayInfo = {}

---@return NetFrameWork.WeChatPayInfo
function NetFrameWork.WeChatPayInfo.New() end

---@class NetFrameWork.NetUTF8String
---@field data string
---@overload fun(arg1: string): NetFrameWork.NetUTF8String
NetFrameWork.NetUTF8String = {}

---@param arg1 string
---@return NetFrameWork.NetUTF8String
function NetFrameWork.NetUTF8String.New(arg1) end

---@class NetFrameWork.NetCharArrayString
---@field data string
---@field length integer
---@overload fun(arg1: string, arg2: integer): NetFrameWork.NetCharArrayString
NetFrameWork.NetCharArrayString = {}

---@param arg1 string
---@param arg2 integer
---@return NetFrameWork.NetCharArrayString
function NetFrameWork.NetCharArrayString.New(arg1, arg2) end

---@class NetInterface
---@field Instance NetInterface (of the class table, read-only)
---@field IsReceiveEnd boolean (of the class table, read-only)
NetInterface = {}

function NetInterface:Init() end

---@param group integer
---@param callBack fun(arg1: integer)
function NetInterface:RegisterNetMessage(group, callBack) end

---@param group integer
function NetInterface:UnregisterNetMessage(group) end

---@param callback fun(arg1: NetFrameWork.ENetConnectState)
function NetInterface:RegisterStateEvent(callback) end

---@param callback fun(arg1: NetFrameWork.ENetConnectState)
function NetInterface:UnregisterStateEvent(callback) end

---@return boolean
function NetInterface.IsConnected() end

---@return boolean
function NetInterface.ReadBool() end

---@return integer
function NetInterface.ReadByte() end

---@return integer
function NetInterface.ReadInt8() end

---@return integer
function NetInterface.ReadUByte() end

---@return integer
function NetInterface.ReadUInt8() end

---@return integer
function NetInterface.ReadShort() end

---@return integer
function NetInterface.ReadInt16() end

---@return integer
function NetInterface.ReadUShort() end

---@return integer
function NetInterface.ReadUInt16() end

---@return integer
function NetInterface.ReadInt() end

---@return integer
function NetInterface.ReadInt32() end

---@return integer
function NetInterface.ReadUInt() end

---@return integer
function NetInterface.ReadUInt32() end

---@return integer
function NetInterface.ReadLong() end

---@return integer
function NetInterface.ReadInt64() end

---@return integer
function NetInterface.ReadULong() end

---@return integer
function NetInterface.ReadUInt64() end

---@return number
function NetInterface.ReadFloat() end

---@return number
function NetInterface.ReadDouble() end

---@return string
function NetInterface.ReadString() end

---@param len integer
---@return string
function NetInterface.ReadCharArray(len) end

---@param length integer
---@return string
function NetInterface.ReadBytes(length) end

---@return integer
function NetInterface.ReadLoginAccount() end

---@param ty integer
---@return string
function NetInterface.ReadRecordClipData(ty) end

---@return integer
function NetInterface.GetLength() end

---@return integer
function NetInterface.GetPosion() end

---@param value boolean
function NetInterface.WriteBool(value) end

---@param value integer
function NetInterface.WriteByte(value) end

---@param value integer
function NetInterface.AppendInt8(value) end

---@param value integer
function NetInterface.WriteUByte(value) end

---@param value integer
function NetInterface.AppendUInt8(value) end

---@param value integer
function NetInterface.WriteShort(value) end

---@param value integer
function NetInterface.AppendInt16(value) end

---@param value integer
function NetInterface.WriteUShort(value) end

---@param value integer
function NetInterface.AppendUInt16(value) end

---@param value integer
function NetInterface.WriteInt(value) end

---@param value integer
function NetInterface.AppendInt32(value) end

---@param value integer
function NetInterface.WriteUInt(value) end

---@param value integer
function NetInterface.AppendUInt32(value) end

---@param value integer
function NetInterface.WriteLong(value) end

---@param value integer
function NetInterface.AppendInt64(value) end

---@param value integer
function NetInterface.WriteULong(value) end

---@param value integer
function NetInterface.AppendUInt64(value) end

---@param value number
function NetInterface.WriteFloat(value) end

---@param value number
function NetInterface.WriteDouble(value) end

---@param str string
function NetInterface.WriteString(str) end

---@param str string
function NetInterface.AppendString(str) end

---@param str string
---@param len integer
function NetInterface.WriteCharArray(str, len) end

---@param str string
---@param len integer
function NetInterface.AppendCharArray(str, len) end

---@param value string
---@param index integer
---@param length integer
function NetInterface.WriteBytes(value, index, length) end

---@param strAccount string
function NetInterface.WriteLoginAccount(strAccount) end

---@param strAccount string
function NetInterface.AppendLoginAccount(strAccount) end

---@param ty integer
---@param filename string
function NetInterface.WriteRecordClipData(ty, filename) end

---@param value any
function NetInterface.WriteData(value) end

---@return boolean
function NetInterface.BeginSend() end

function NetInterface.EndSend() end

---@param group integer
---@param sub integer
---@param values? table
function NetInterface.SendNetMessage(group, sub, values) end

---@class BinaryDataReader
BinaryDataReader = {}

---@param bytes string
function BinaryDataReader.LoadData(bytes) end

function BinaryDataReader.FreeData() end

---@return integer
function BinaryDataReader.ReadInt8() end

---@return integer
function BinaryDataReader.ReadUInt8() end

---@return integer
function BinaryDataReader.ReadInt16() end

---@return integer
function BinaryDataReader.ReadUInt16() end

---@return integer
function BinaryDataReader.ReadInt32() end

---@return integer
function BinaryDataReader.ReadUInt32() end

---@return integer
function BinaryDataReader.ReadInt64() end

---@return integer
function BinaryDataReader.ReadUInt64() end

---@return string
function BinaryDataReader.ReadString() end

-- src/map

---@class Vector2Int
---@field x integer
---@field y integer
---@field zero Vector2Int (of the class table, read-only)
---@field one Vector2Int (of the class table, read-only)
---@overload fun(): Vector2Int
---@overload fun(x: number, y: number): Vector2Int
---@operator add(Vector2Int): Vector2Int
---@operator sub(Vector2Int): Vector2Int
Vector2Int = {}

---@overload fun(x: number, y: number): Vector2Int
---@return Vector2Int
function Vector2Int.New() end

---@param index integer
---@return integer
function Vector2Int:get_Item(index) end

---@param index integer
---@param value integer
function Vector2Int:set_Item(index, value) end

---@return integer
function Vector2Int:Size() end

---@param other any
---@return boolean
function Vector2Int:Equals(other) end

---@param format? string
---@return string
function Vector2Int:ToString(format) end

---@return integer
function Vector2Int:GetHashCode() end

---@return integer
function Vector2Int.Num() end

---@param text string
---@return Vector2Int
function Vector2Int.TryParse(text) end

---@class RectInt
---@field Left integer
---@field Top integer
---@field Right integer
---@field Bottom integer
---@field xMin integer
---@field yMin integer
---@field xMax integer
---@field yMax integer
---@field width integer (read-only)
---@field height integer (read-only)
---@field zero RectInt (of the class table, read-only)
---@overload fun(): RectInt
---@overload fun(arg1: integer, arg2: integer, arg3: integer, arg4: integer): RectInt
---@overload fun(arg1: Vector2Int, arg2: Vector2Int): RectInt
---@overload fun(rect: table|any): RectInt
RectInt = {}

---@overload fun(arg1: integer, arg2: integer, arg3: integer, arg4: integer): RectInt
---@overload fun(arg1: Vector2Int, arg2: Vector2Int): RectInt
---@overload fun(rect: table|any): RectInt
---@return RectInt
function RectInt.New() end

---@return Vector2Int
function RectInt:Size() end

---@param pt Vector2Int
function RectInt:OffsetRect(pt) end

---@param pt Vector2Int
function RectInt:MoveToXY(pt) end

---@param arg1 Vector2Int
---@return RectInt
function RectInt:Inner(arg1) end

---@overload fun(self: RectInt, point: Vector2Int): boolean
---@param x integer
---@param y integer
---@return boolean
function RectInt:Contains(x, y) end

---@param x1 integer
---@param y1 integer
---@param x2 integer
---@param y2 integer
function RectInt:SetRect(x1, y1, x2, y2) end

---@param x integer
---@param y integer
function RectInt:DeflateRect(x, y) end

---@param x integer
---@param y integer
function RectInt:InflateRect(x, y) end

---@return integer
function RectInt:Area() end

---@param other RectInt
---@return boolean
function RectInt:Overlaps(other) end

---@param other any
---@return boolean
function RectInt:Equals(other) end

---@param format? string
---@return string
function RectInt:ToString(format) end

---@return integer
function RectInt:GetHashCode() end

---@return integer
function RectInt.Num() end

---@param text string
---@return RectInt
function RectInt.TryParse(text) end

---@class TroopPathFinder: engine.Component
---@field Instance TroopPathFinder (of the class table, read-only)
---@field FIELD_WIDTH integer (of the class table)
---@field FIELD_HEIGHT integer (of the class table)
---@field PROCCESSOR_COUNT integer (of the class table)
---@field MAX_COST integer (of the class table, read-only)
TroopPathFinder = {}

function TroopPathFinder:Init() end

---@param width integer
---@param height integer
function TroopPathFinder:SetSize(width, height) end

---@param request table
---@param callback fun(arg1: table)
function TroopPathFinder:CalcPath(request, callback) end

---@param width integer
---@param height integer
function TroopPathFinder.SetSize(width, height) end

---@param x integer
---@param y integer
---@param tx integer
---@param ty integer
---@return integer
function TroopPathFinder.calc_manhatan(x, y, tx, ty) end

---@class PolygonDrawer: engine.Component
---@field material engine.Material?
---@field vertices engine.Vector3[]
---@field mRenderer engine.MeshRenderer? (read-only)
---@field mFilter engine.MeshFilter? (read-only)
PolygonDrawer = {}

function PolygonDrawer:Draw() end

---@class Arrow: engine.Component
---@field from engine.Vector3
---@field to engine.Vector3
---@field span_time number
---@field height_rate number
---@field fixed_height number
---@field dTime number
---@field len number
---@field height number
---@field is_end boolean
Arrow = {}

---@class RotatingItem: engine.Component
---@field rotation engine.Vector3
RotatingItem = {}

---@class GraphicsTools
---@field s_line_mat engine.Material? (of the class table, read-only)
GraphicsTools = {}

---@param arg1 engine.Transform
---@param arg2 engine.Vector3
---@param arg3 engine.Vector3
---@param arg4 engine.Color
---@param arg5 number
---@return engine.SceneObject
function GraphicsTools.DrawLine(arg1, arg2, arg3, arg4, arg5) end

---@param camera engine.Camera
---@param screenPoint engine.Vector3
---@return engine.SceneObject?
function GraphicsTools.GetScreenPointObject(camera, screenPoint) end

---@param src engine.Texture2D
---@param dst engine.Texture2D
---@return boolean
function GraphicsTools.ConvertTexture(src, dst) end

---@param tex engine.Texture2D
---@param color engine.Color
function GraphicsTools.ClearTexture2D(tex, color) end

---@param width integer
---@param height integer
---@param color engine.Color
---@return engine.Texture2D?
function GraphicsTools.CreateTexture2D(width, height, color) end

---@param from_tex engine.Texture2D
---@param to_tex engine.Texture2D
---@param from engine.Rect
---@param to engine.Rect
function GraphicsTools.CopyPixels(from_tex, to_tex, from, to) end

---@param bottomTexture engine.Texture2D
---@param topTexture engine.Texture2D
function GraphicsTools.CombineTextures(bottomTexture, topTexture) end

---@class CameraInput: engine.Component
---@field graphic_raycaster engine.GraphicRaycaster? (read-only)
---@field event_system engine.EventSystem? (read-only)
---@field multi_touch_time number
CameraInput = {}

---@class MapCamera: CameraInput
---@field mapCamera engine.Camera?
MapCamera = {}

---@class BattlefieldCamera: CameraInput
---@field this_camera engine.Camera?
BattlefieldCamera = {}

---@param arg1 engine.SceneObject
---@param arg2? engine.Texture2D
function BattlefieldCamera:DoCameraTexture(arg1, arg2) end

-- src/ui

---@class Utils
---@field bc engine.Component? (of the class table)
---@field textureMain engine.Texture2D? (of the class table, read-only)
---@field textureTarget engine.Texture2D? (of the class table, read-only)
---@field mainWidth integer (of the class table, read-only)
---@field mainHeight integer (of the class table, read-only)
---@field target_w integer (of the class table, read-only)
---@field target_h integer (of the class table, read-only)
---@field target_len integer (of the class table, read-only)
---@field is_bottom boolean (of the class table, read-only)
Utils = {}

function Utils.PrepareTextureMain() end

---@param width integer
---@param height integer
function Utils.PrepareTarget(width, height) end

---@param bottom boolean
function Utils.SetIsBottomTarget(bottom) end

---@param from engine.Rect
---@param to engine.Rect
function Utils.CopyPixels(from, to) end

function Utils.FinishOneTarget() end

---@return engine.Texture2D?
function Utils.CreateTargetTexture() end

function Utils.ApplyTargetTexture() end

---@param tex engine.Texture2D
---@param color engine.Color
---@param rect engine.Rect
function Utils.DrawColorOnTexture(tex, color, rect) end

---@param path string
---@param tex engine.Texture2D
function Utils.SaveTextureToFile(path, tex) end

---@param parent engine.SceneObject
---@param tex? engine.Texture2D
function Utils.UpdateCameraTexture(parent, tex) end

---@return engine.Vector3
function Utils.GetMousePosition() end

---@param cam engine.Camera
---@param worldPos engine.Vector3
---@return boolean
function Utils.IsInView(cam, worldPos) end

---@param camera engine.Camera
---@return engine.Vector3
function Utils.GetScreenCenterTerrainPosition(camera) end

---@param go engine.SceneObject
---@param from engine.Vector3
---@param to engine.Vector3
---@param fixed_height number
---@param span_time number
function Utils.ShowArrow(go, from, to, fixed_height, span_time) end

---@param go engine.SceneObject
---@param vertices engine.Vector3[]
---@param color engine.Color
function Utils.DrawPolygon(go, vertices, color) end

---@param sr engine.SpriteRenderer
---@param color engine.Color
---@param t number
---@return engine.Tween?
function Utils.DOColor(sr, color, t) end

---@param trans engine.Transform
---@param pos engine.Vector2
---@param t number
---@return engine.Tween?
function Utils.MoveAnchorPos(trans, pos, t) end

---@param rain engine.Transform
---@param intensity number
---@param wind number
---@param wind_abs number
function Utils.SetRain(rain, intensity, wind, wind_abs) end

---@param scale integer
function Utils.SetTimeScale(scale) end

function Utils.GC() end

---@param file_name string
---@return boolean
function Utils.CheckFileExists(file_name) end

---@param file_name string
---@param data string
function Utils.SaveStringToFile(file_name, data) end

---@param file_name string
---@return string
function Utils.ReadStringFromFile(file_name) end

---@param arg1 string
---@return boolean
function Utils.GetAchievement(arg1) end

---@param arg1 string
---@return boolean
function Utils.SetAchievement(arg1) end

---@param arg1 string
---@return boolean
function Utils.ClearAchievement(arg1) end

---@param arg1 string
function Utils.StoreStats(arg1) end

---@param arg1 string
---@param arg2 integer
function Utils.UpdateLeaderboardScore(arg1, arg2) end

---@param arg1 string
---@param arg2 integer
function Utils.SetStat(arg1, arg2) end

---@class CaptureMgr
CaptureMgr = {}

---@param mFileName string
function CaptureMgr.CaptureByPlatform(mFileName) end

---@param t engine.Texture2D
---@param path string
---@return boolean
function CaptureMgr.SaveTextureToPNG(t, path) end

---@param rt? engine.RenderTexture
---@param filePath string
---@return boolean
function CaptureMgr.SaveRenderTextureToPNG(rt, filePath) end

---@class CaptureTexture: engine.Component
---@field Instance CaptureTexture (of the class table, read-only)
---@field IsRun boolean (of the class table, read-only)
CaptureTexture = {}

---@param arg1 engine.Texture2D
---@return engine.Texture2D?
function CaptureTexture:TextureToTexture2D(arg1) end

---@param arg1 engine.Texture2D
---@param arg2 integer
---@param arg3 integer
---@return engine.Texture2D?
function CaptureTexture:ScaleTexture(arg1, arg2, arg3) end

---@param rect engine.Rect
---@param bgImgPath string
---@param bgImgName string
---@param bgModuleName string
---@param tex? engine.Texture2D
---@param loadRect engine.Rect
---@param name string
function CaptureTexture:TextureTwoTransToOne(rect, bgImgPath, bgImgName, bgModuleName, tex, loadRect, name) end

---@class TableViewItem: engine.Component
---@field Index integer
TableViewItem = {}

---@class TableView: engine.Component
---@field arrangement TableView.Arrangement
---@field SetItemCall fun(arg1: engine.SceneObject?, arg2: integer)
---@field maxPerLine integer
---@field cellWidthSpace number
---@field cellHeightSpace number
---@field updateInterval number
---@field viewCount integer
---@field scrollRect engine.ScrollRect?
---@field content engine.RectTransform?
---@field itemPrefab engine.SceneObject?
TableView = {}

---@param rect? engine.ScrollRect
---@param cont? engine.RectTransform
---@param prefab? engine.SceneObject
function TableView:InitTableView(rect, cont, prefab) end

---@param count integer
function TableView:InitList(count) end

---@param count integer
function TableView:ReLoad(count) end

---@param dataIndex integer
function TableView:AddItem(dataIndex) end

---@param dataIndex integer
function TableView:DelItem(dataIndex) end

---@param index integer
---@return engine.Vector3
function TableView:GetLocalPositionByIndex(index) end

---@param itemObj? engine.SceneObject
---@return integer
function TableView:IndexOf(itemObj) end

---@param index integer
---@param seconds? number
function TableView:ScrollToIndex(index, seconds) end

---@enum TableView.Arrangement
TableView.Arrangement = {
  Horizontal = 0,
  Vertical = 1,
}

---@class DragArea: engine.Button
---@field IsValid boolean
---@field onDragValid engine.UIEventVector2?
---@field onDragBegin engine.UIEventVector2?
---@field onDragEnd engine.UIEventVector2?
---@field onDragMove engine.UIEventVector2?
---@field onPointerDown engine.UIEventVector2?
---@field onPointerUp engine.UIEventVector2?
---@field onPointerEnter engine.UIEventVector2?
---@field onPointerExit engine.UIEventVector2?
---@field onPointerClick engine.UIEventVector2?
DragArea = {}

---@param listener fun(arg1: engine.Vector2)
function DragArea:AddDragValidListener(listener) end

---@param listener fun(arg1: engine.Vector2)
function DragArea:AddDragBeginListener(listener) end

---@param listener fun(arg1: engine.Vector2)
function DragArea:AddDragEndListener(listener) end

---@param listener fun(arg1: engine.Vector2)
function DragArea:AddDragMoveListener(listener) end

---@param listener fun(arg1: engine.Vector2)
function DragArea:AddPointerDownListener(listener) end

---@param listener fun(arg1: engine.Vector2)
function DragArea:AddPointerUpListener(listener) end

---@param listener fun(arg1: engine.Vector2)
function DragArea:AddPointerEnterListener(listener) end

---@param listener fun(arg1: engine.Vector2)
function DragArea:AddPointerExitListener(listener) end

---@param listener fun(arg1: engine.Vector2)
function DragArea:AddPointerClickListener(listener) end

---@class DragButton: engine.Button
---@field IsValid boolean
---@field onDragValid engine.UIEvent?
---@field onDragBegin engine.UIEvent?
---@field onDragEnd engine.UIEvent?
DragButton = {}

---@param listener fun()
function DragButton:AddDragValidListener(listener) end

---@param listener fun()
function DragButton:AddDragBeginListener(listener) end

---@param listener fun()
function DragButton:AddDragEndListener(listener) end

---@class PointerButton: engine.Button
---@field IsValid boolean
---@field onRightClick engine.UIEvent?
---@field onPointerDown engine.UIEvent?
---@field onPointerUp engine.UIEvent?
---@field onPointerEnter engine.UIEvent?
---@field onPointerExit engine.UIEvent?
PointerButton = {}

---@param listener fun()
function PointerButton:AddPointerDownListener(listener) end

---@param listener fun()
function PointerButton:AddPointerUpListener(listener) end

---@param listener fun()
function PointerButton:AddPointerEnterListener(listener) end

---@param listener fun()
function PointerButton:AddPointerExitListener(listener) end

---@param listener fun()
function PointerButton:AddRightClickListener(listener) end

function PointerButton:RemovePointerDownAllListeners() end

function PointerButton:RemovePointerUpAllListeners() end

function PointerButton:RemovePointerEnterAllListeners() end

function PointerButton:RemovePointerExitAllListeners() end

function PointerButton:RemoveRightClickAllListeners() end

---@enum eBtnEffectTpye
eBtnEffectTpye = {
  None = 0,
  Light = 1,
  Dark = 2,
  Gray = 3,
}

---@class UIButton: engine.Component
---@field m_image engine.Image?
---@field m_text engine.Text?
---@field m_gray boolean (read-only)
---@field m_init boolean (read-only)
---@field m_pressed boolean (read-only)
UIButton = {}

---@param text string
function UIButton:SetText(text) end

---@param bGray boolean
function UIButton:SetGray(bGray) end

---@param arg1 eBtnEffectTpye
function UIButton:SetShader(arg1) end

---@param go? engine.SceneObject
---@return UIButton?
function UIButton.Get(go) end

---@class AnsycImage: engine.Image
---@field url string
---@field done boolean
---@field is_loading boolean
AnsycImage = {}

---@param newPath string
function AnsycImage:StartLoadUrl(newPath) end

---@param count integer
function AnsycImage.ClearCache(count) end

---@class AutoDestroy: engine.Component
---@field time number
AutoDestroy = {}

function AutoDestroy:release() end

-- src/host

---@class Init
---@field config table (of the class table)
---@field is_updating boolean (of the class table)
Init = {}

---@param param string
function Init.onReceivePlatformMessage(param) end

---@param ... any
function Init.Log(...) end

---@class DESEncrypt
DESEncrypt = {}

function DESEncrypt.Init() end

---@param bytes string
---@return string
function DESEncrypt.DesEncrypt(bytes) end

---@param bytes string
---@return string
function DESEncrypt.DesDecrypt(bytes) end

---@class StringUtility
StringUtility = {}

---@param a string
---@param b string
---@return boolean
function StringUtility.CompareText(a, b) end

---@param ch string|integer
---@return boolean
function StringUtility.IsSpaceChar(ch) end

---@param p string
---@param iBegin integer
---@param iEnd integer
---@return integer
function StringUtility.FindLinePos(p, iBegin, iEnd) end

---@param str? string
---@return string
function StringUtility.RemoveSpaceChar(str) end

---@param p string
---@param iBegin integer
---@param iEnd integer
---@return integer
function StringUtility.SkipSpaceChar(p, iBegin, iEnd) end

---@param p string
---@param iBegin integer
---@param iEnd integer
---@param find string|integer
---@return integer
function StringUtility.FindCharPos(p, iBegin, iEnd, find) end

---@param p string
---@param iBegin integer
---@param iEnd integer
---@return integer
function StringUtility.FindSpaceChar(p, iBegin, iEnd) end

---@overload fun(p: string, iBegin: integer, iEnd: integer, charTag: string|integer, iNextPos?: integer): string, integer
---@param p string
---@param iBegin integer
---@param iEnd integer
---@return string
function StringUtility.Substring(p, iBegin, iEnd) end

---@param p string
---@param iBegin integer
---@param iEnd integer
---@param charTag string|integer
---@param iNextPos? integer
---@return string
---@return integer
function StringUtility.SubstringSafe(p, iBegin, iEnd, charTag, iNextPos) end

---@param p string
---@param iBegin integer
---@param iEnd integer
---@return boolean
function StringUtility.ToBool(p, iBegin, iEnd) end

---@param p string
---@param iBegin integer
---@param iEnd integer
---@return integer
function StringUtility.ToUInt(p, iBegin, iEnd) end

---@param p string
---@param iBegin integer
---@param iEnd integer
---@return integer
function StringUtility.ToInt(p, iBegin, iEnd) end

---@param p string
---@param iBegin integer
---@param iEnd integer
---@return number
function StringUtility.ToFloat(p, iBegin, iEnd) end

---@param p string
---@param iBegin integer
---@param iEnd integer
---@param charTag string|integer
---@return integer[]
function StringUtility.Split(p, iBegin, iEnd, charTag) end

---@param arg1 string
---@param arg2? integer
---@param arg3 integer
---@return engine.Vector2
function StringUtility.ToVector2(arg1, arg2, arg3) end

---@param arg1 string
---@param arg2? integer
---@param arg3 integer
---@return engine.Vector3
function StringUtility.ToVector3(arg1, arg2, arg3) end

---@param str? string
---@return string?
function StringUtility.RemoveComments(str) end

---@param str? string
---@param type? string|table
---@return any
function StringUtility.Format(str, type) end

---@class Config
Config = {}

function Config.Load() end

function Config.Save() end

---@param key string
---@return string?
function Config.GetValue(key) end

---@param key string
---@param value string
function Config.SetValue(key, value) end

---@param key string
function Config.RemoveKey(key) end
