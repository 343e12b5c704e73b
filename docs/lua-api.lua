---@meta
-- The Lua API of Outpost for the Lua language server, written by `outpost --lua-api` from the
-- bindings themselves. Do not edit: regenerate with `./run api`.

-- src/script

engine = {}

---@param ... any
---@return any ...
function engine.Log(...) end

---@param ... any
---@return any ...
function engine.LogWarning(...) end

---@param ... any
---@return any ...
function engine.LogError(...) end

---@param ... any
---@return any ...
function engine.LogAssert(...) end

---@param ... any
---@return any ...
function engine.LogException(...) end

---@param ... any
---@return any ...
function engine.IsNone(...) end

---@param arg1 string
---@return engine.SceneObject?
function engine.Find(arg1) end

---@param arg1 string
---@return engine.SceneObject?
function engine.FindWithTag(arg1) end

---@param arg1 string
---@return engine.SceneObject?[]
function engine.FindGameObjectsWithTag(arg1) end

---@param arg1? string
---@return engine.SceneObject
function engine.CreateObject(arg1) end

---@param arg1 engine.SceneObject
function engine.Destroy(arg1) end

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
engine.Vector2 = {}

---@overload fun(arg1: number, arg2: number): engine.Vector2
---@return engine.Vector2
function engine.Vector2.New() end

function engine.Vector2:Normalize() end

---@param arg1 number
---@param arg2 number
function engine.Vector2:Set(arg1, arg2) end

---@return engine.Vector3
function engine.Vector2:ToVector3() end

---@param arg1 engine.Vector2
---@param arg2 engine.Vector2
---@return number
function engine.Vector2.Dot(arg1, arg2) end

---@param arg1 engine.Vector2
---@param arg2 engine.Vector2
---@return number
function engine.Vector2.Distance(arg1, arg2) end

---@param arg1 engine.Vector2
---@param arg2 engine.Vector2
---@return number
function engine.Vector2.Angle(arg1, arg2) end

---@param arg1 engine.Vector2
---@param arg2 engine.Vector2
---@param arg3 number
---@return engine.Vector2
function engine.Vector2.Lerp(arg1, arg2, arg3) end

---@param arg1 engine.Vector2
---@param arg2 engine.Vector2
---@param arg3 number
---@return engine.Vector2
function engine.Vector2.LerpUnclamped(arg1, arg2, arg3) end

---@param arg1 engine.Vector2
---@param arg2 engine.Vector2
---@param arg3 number
---@return engine.Vector2
function engine.Vector2.MoveTowards(arg1, arg2, arg3) end

---@param arg1 engine.Vector2
---@param arg2 engine.Vector2
---@return engine.Vector2
function engine.Vector2.Scale(arg1, arg2) end

---@param arg1 engine.Vector2
---@param arg2 engine.Vector2
---@return engine.Vector2
function engine.Vector2.Min(arg1, arg2) end

---@param arg1 engine.Vector2
---@param arg2 engine.Vector2
---@return engine.Vector2
function engine.Vector2.Max(arg1, arg2) end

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
engine.Vector3 = {}

---@overload fun(arg1: number, arg2: number): engine.Vector3
---@overload fun(arg1: number, arg2: number, arg3: number): engine.Vector3
---@return engine.Vector3
function engine.Vector3.New() end

function engine.Vector3:Normalize() end

---@param arg1 number
---@param arg2 number
---@param arg3 number
function engine.Vector3:Set(arg1, arg2, arg3) end

---@return engine.Vector2
function engine.Vector3:ToVector2() end

---@param arg1 engine.Vector3
---@param arg2 engine.Vector3
---@return number
function engine.Vector3.Dot(arg1, arg2) end

---@param arg1 engine.Vector3
---@param arg2 engine.Vector3
---@return engine.Vector3
function engine.Vector3.Cross(arg1, arg2) end

---@param arg1 engine.Vector3
---@param arg2 engine.Vector3
---@return number
function engine.Vector3.Distance(arg1, arg2) end

---@param arg1 engine.Vector3
---@param arg2 engine.Vector3
---@return number
function engine.Vector3.Angle(arg1, arg2) end

---@param arg1 engine.Vector3
---@param arg2 engine.Vector3
---@param arg3 number
---@return engine.Vector3
function engine.Vector3.Lerp(arg1, arg2, arg3) end

---@param arg1 engine.Vector3
---@param arg2 engine.Vector3
---@param arg3 number
---@return engine.Vector3
function engine.Vector3.LerpUnclamped(arg1, arg2, arg3) end

---@param arg1 engine.Vector3
---@param arg2 engine.Vector3
---@param arg3 number
---@return engine.Vector3
function engine.Vector3.MoveTowards(arg1, arg2, arg3) end

---@param arg1 engine.Vector3
---@param arg2 engine.Vector3
---@return engine.Vector3
function engine.Vector3.Scale(arg1, arg2) end

---@param arg1 engine.Vector3
---@param arg2 engine.Vector3
---@return engine.Vector3
function engine.Vector3.Min(arg1, arg2) end

---@param arg1 engine.Vector3
---@param arg2 engine.Vector3
---@return engine.Vector3
function engine.Vector3.Max(arg1, arg2) end

---@param arg1 engine.Vector3
---@param arg2 engine.Vector3
---@return engine.Vector3
function engine.Vector3.Project(arg1, arg2) end

---@param arg1 engine.Vector3
---@param arg2 engine.Vector3
---@return engine.Vector3
function engine.Vector3.ProjectOnPlane(arg1, arg2) end

---@param arg1 engine.Vector3
---@param arg2 engine.Vector3
---@return engine.Vector3
function engine.Vector3.Reflect(arg1, arg2) end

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
engine.Vector4 = {}

---@overload fun(arg1: number, arg2: number, arg3: number, arg4: number): engine.Vector4
---@return engine.Vector4
function engine.Vector4.New() end

function engine.Vector4:Normalize() end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@param arg4 number
function engine.Vector4:Set(arg1, arg2, arg3, arg4) end

---@param arg1 engine.Vector4
---@param arg2 engine.Vector4
---@return number
function engine.Vector4.Dot(arg1, arg2) end

---@param arg1 engine.Vector4
---@param arg2 engine.Vector4
---@return number
function engine.Vector4.Distance(arg1, arg2) end

---@param arg1 engine.Vector4
---@param arg2 engine.Vector4
---@param arg3 number
---@return engine.Vector4
function engine.Vector4.Lerp(arg1, arg2, arg3) end

---@param arg1 engine.Vector4
---@param arg2 engine.Vector4
---@return engine.Vector4
function engine.Vector4.Scale(arg1, arg2) end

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
engine.Quaternion = {}

---@overload fun(arg1: number, arg2: number, arg3: number, arg4: number): engine.Quaternion
---@return engine.Quaternion
function engine.Quaternion.New() end

function engine.Quaternion:Normalize() end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@param arg4 number
function engine.Quaternion:Set(arg1, arg2, arg3, arg4) end

---@param ... any
---@return any ...
function engine.Quaternion.Euler(...) end

---@param arg1 number
---@param arg2 engine.Vector3
---@return engine.Quaternion
function engine.Quaternion.AngleAxis(arg1, arg2) end

---@param arg1 engine.Vector3
---@param arg2 engine.Vector3
---@return engine.Quaternion
function engine.Quaternion.LookRotation(arg1, arg2) end

---@param arg1 engine.Vector3
---@param arg2 engine.Vector3
---@return engine.Quaternion
function engine.Quaternion.FromToRotation(arg1, arg2) end

---@param arg1 engine.Quaternion
---@return engine.Quaternion
function engine.Quaternion.Inverse(arg1) end

---@param arg1 engine.Quaternion
---@param arg2 engine.Quaternion
---@return number
function engine.Quaternion.Dot(arg1, arg2) end

---@param arg1 engine.Quaternion
---@param arg2 engine.Quaternion
---@return number
function engine.Quaternion.Angle(arg1, arg2) end

---@param arg1 engine.Quaternion
---@param arg2 engine.Quaternion
---@param arg3 number
---@return engine.Quaternion
function engine.Quaternion.Slerp(arg1, arg2, arg3) end

---@param arg1 engine.Quaternion
---@param arg2 engine.Quaternion
---@param arg3 number
---@return engine.Quaternion
function engine.Quaternion.SlerpUnclamped(arg1, arg2, arg3) end

---@param arg1 engine.Quaternion
---@param arg2 engine.Quaternion
---@param arg3 number
---@return engine.Quaternion
function engine.Quaternion.Lerp(arg1, arg2, arg3) end

---@param arg1 engine.Quaternion
---@param arg2 engine.Quaternion
---@param arg3 number
---@return engine.Quaternion
function engine.Quaternion.RotateTowards(arg1, arg2, arg3) end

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
engine.Color = {}

---@overload fun(arg1: number, arg2: number, arg3: number): engine.Color
---@overload fun(arg1: number, arg2: number, arg3: number, arg4: number): engine.Color
---@return engine.Color
function engine.Color.New() end

---@return engine.Color32
function engine.Color:ToColor32() end

---@param arg1 engine.Color
---@param arg2 engine.Color
---@param arg3 number
---@return engine.Color
function engine.Color.Lerp(arg1, arg2, arg3) end

---@param arg1 engine.Color
---@param arg2 engine.Color
---@param arg3 number
---@return engine.Color
function engine.Color.LerpUnclamped(arg1, arg2, arg3) end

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

---@param arg1 engine.Color32
---@param arg2 engine.Color32
---@param arg3 number
---@return engine.Color32
function engine.Color32.Lerp(arg1, arg2, arg3) end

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

---@param arg1 engine.Rect
---@return boolean
function engine.Rect:Overlaps(arg1) end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@param arg4 number
---@return engine.Rect
function engine.Rect.MinMaxRect(arg1, arg2, arg3, arg4) end

---@class engine.Ray
---@field origin engine.Vector3
---@field direction engine.Vector3
---@overload fun(): engine.Ray
---@overload fun(arg1: engine.Vector3, arg2: engine.Vector3): engine.Ray
engine.Ray = {}

---@overload fun(arg1: engine.Vector3, arg2: engine.Vector3): engine.Ray
---@return engine.Ray
function engine.Ray.New() end

---@param arg1 number
---@return engine.Vector3
function engine.Ray:GetPoint(arg1) end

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
engine.Matrix4x4 = {}

---@return engine.Matrix4x4
function engine.Matrix4x4.New() end

---@param arg1 engine.Vector3
---@return engine.Vector3
function engine.Matrix4x4:MultiplyPoint(arg1) end

---@param arg1 engine.Vector3
---@return engine.Vector3
function engine.Matrix4x4:MultiplyPoint3x4(arg1) end

---@param arg1 engine.Vector3
---@return engine.Vector3
function engine.Matrix4x4:MultiplyVector(arg1) end

---@param arg1 integer
---@return engine.Vector4
function engine.Matrix4x4:GetColumn(arg1) end

---@param arg1 integer
---@return engine.Vector4
function engine.Matrix4x4:GetRow(arg1) end

---@param arg1 integer
---@param arg2 integer
---@return number
function engine.Matrix4x4:Get(arg1, arg2) end

---@param arg1 engine.Vector3
---@param arg2 engine.Quaternion
---@param arg3 engine.Vector3
---@return engine.Matrix4x4
function engine.Matrix4x4.TRS(arg1, arg2, arg3) end

---@param arg1 engine.Vector3
---@return engine.Matrix4x4
function engine.Matrix4x4.Translate(arg1) end

---@param arg1 engine.Quaternion
---@return engine.Matrix4x4
function engine.Matrix4x4.Rotate(arg1) end

---@param arg1 engine.Vector3
---@return engine.Matrix4x4
function engine.Matrix4x4.Scale(arg1) end

---@class engine.LayerMask
---@field value integer
---@overload fun(): engine.LayerMask
engine.LayerMask = {}

---@return engine.LayerMask
function engine.LayerMask.New() end

---@param arg1 string
---@return integer
function engine.LayerMask.NameToLayer(arg1) end

---@param arg1 integer
---@return string
function engine.LayerMask.LayerToName(arg1) end

---@param ... any
---@return any ...
function engine.LayerMask.GetMask(...) end

---@class engine.Mathf
---@field PI number (of the class table, read-only)
---@field Deg2Rad number (of the class table, read-only)
---@field Rad2Deg number (of the class table, read-only)
---@field Epsilon number (of the class table, read-only)
---@field Infinity number (of the class table, read-only)
engine.Mathf = {}

---@param arg1 number
---@return number
function engine.Mathf.Abs(arg1) end

---@param ... any
---@return any ...
function engine.Mathf.Min(...) end

---@param ... any
---@return any ...
function engine.Mathf.Max(...) end

---@param arg1 number
---@return number
function engine.Mathf.Sqrt(arg1) end

---@param arg1 number
---@return number
function engine.Mathf.Sin(arg1) end

---@param arg1 number
---@return number
function engine.Mathf.Cos(arg1) end

---@param arg1 number
---@return number
function engine.Mathf.Tan(arg1) end

---@param arg1 number
---@return number
function engine.Mathf.Asin(arg1) end

---@param arg1 number
---@return number
function engine.Mathf.Acos(arg1) end

---@param arg1 number
---@return number
function engine.Mathf.Atan(arg1) end

---@param arg1 number
---@param arg2 number
---@return number
function engine.Mathf.Atan2(arg1, arg2) end

---@param arg1 number
---@param arg2 number
---@return number
function engine.Mathf.Pow(arg1, arg2) end

---@param arg1 number
---@return number
function engine.Mathf.Exp(arg1) end

---@param arg1 number
---@param arg2? number
---@return number
function engine.Mathf.Log(arg1, arg2) end

---@param arg1 number
---@return number
function engine.Mathf.Log10(arg1) end

---@param arg1 number
---@return number
function engine.Mathf.Floor(arg1) end

---@param arg1 number
---@return number
function engine.Mathf.Ceil(arg1) end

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

---@param arg1 integer
---@return integer
function engine.Mathf.ClosestPowerOfTwo(arg1) end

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
---@field persistentDataPath string (of the class table, read-only)
---@field streamingAssetsPath string (of the class table, read-only)
engine.Application = {}

function engine.Application.Quit() end

---@class engine.Object
engine.Object = {}

function engine.Object.Destroy() end

---@param ... any
---@return any ...
function engine.Object.Instantiate(...) end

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
---@overload fun(arg1: any): engine.SceneObject
engine.SceneObject = {}

---@overload fun(arg1: any): engine.SceneObject
---@return engine.SceneObject
function engine.SceneObject.New() end

---@param arg1 boolean
function engine.SceneObject:SetActive(arg1) end

---@param arg1? engine.SceneObject
---@param arg2? boolean
function engine.SceneObject:SetParent(arg1, arg2) end

---@param arg1 integer
---@return engine.SceneObject?
function engine.SceneObject:GetChild(arg1) end

---@param arg1 string
---@return boolean
function engine.SceneObject:CompareTag(arg1) end

---@param ... any
---@return any ...
function engine.SceneObject:GetComponent(...) end

---@param ... any
---@return any ...
function engine.SceneObject:GetComponents(...) end

---@param ... any
---@return any ...
function engine.SceneObject:GetComponentInChildren(...) end

---@param ... any
---@return any ...
function engine.SceneObject:GetComponentInParent(...) end

---@param ... any
---@return any ...
function engine.SceneObject:AddComponent(...) end

---@class engine.Component: engine.Object
---@field gameObject engine.SceneObject (read-only)
---@field transform engine.Transform (read-only)
---@field enabled boolean
---@field isActiveAndEnabled boolean (read-only)
---@field name string (read-only)
---@field tag string (read-only)
engine.Component = {}

---@param arg1 string
---@return boolean
function engine.Component:CompareTag(arg1) end

---@param ... any
---@return any ...
function engine.Component:GetComponent(...) end

---@param ... any
---@return any ...
function engine.Component:GetComponents(...) end

---@param ... any
---@return any ...
function engine.Component:GetComponentInChildren(...) end

---@param ... any
---@return any ...
function engine.Component:GetComponentInParent(...) end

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

---@param arg1? engine.Transform
---@param arg2? boolean
function engine.Transform:SetParent(arg1, arg2) end

---@param arg1 integer
---@return engine.Transform?
function engine.Transform:GetChild(arg1) end

---@param arg1 string
---@return engine.Transform?
function engine.Transform:Find(arg1) end

---@param arg1 engine.Transform
---@return boolean
function engine.Transform:IsChildOf(arg1) end

---@return integer
function engine.Transform:GetSiblingIndex() end

---@param arg1 integer
function engine.Transform:SetSiblingIndex(arg1) end

function engine.Transform:SetAsFirstSibling() end

function engine.Transform:SetAsLastSibling() end

---@param arg1 engine.Vector3
---@return engine.Vector3
function engine.Transform:TransformPoint(arg1) end

---@param arg1 engine.Vector3
---@return engine.Vector3
function engine.Transform:InverseTransformPoint(arg1) end

---@param arg1 engine.Vector3
---@return engine.Vector3
function engine.Transform:TransformDirection(arg1) end

---@param arg1 engine.Vector3
---@return engine.Vector3
function engine.Transform:InverseTransformDirection(arg1) end

---@param arg1 engine.Vector3
---@return engine.Vector3
function engine.Transform:TransformVector(arg1) end

---@param arg1 engine.Vector3
---@return engine.Vector3
function engine.Transform:InverseTransformVector(arg1) end

---@param arg1 engine.Vector3
---@param arg2 engine.Quaternion
function engine.Transform:SetPositionAndRotation(arg1, arg2) end

---@param arg1 engine.Vector3
---@param arg2 engine.Vector3
---@param arg3 number
function engine.Transform:RotateAround(arg1, arg2, arg3) end

---@param ... any
---@return any ...
function engine.Transform:Translate(...) end

---@param ... any
---@return any ...
function engine.Transform:Rotate(...) end

---@param ... any
---@return any ...
function engine.Transform:LookAt(...) end

---@param arg1 engine.Vector3
---@param arg2 number
---@return engine.Tween?
function engine.Transform:DOMove(arg1, arg2) end

---@param arg1 engine.Vector3
---@param arg2 number
---@return engine.Tween?
function engine.Transform:DOLocalMove(arg1, arg2) end

---@return engine.Tween?
function engine.Transform:DOScale() end

---@param arg1 engine.Vector3
---@param arg2 number
---@return engine.Tween?
function engine.Transform:DORotate(arg1, arg2) end

---@param arg1 engine.Vector3
---@param arg2 number
---@return engine.Tween?
function engine.Transform:DOLocalRotate(arg1, arg2) end

---@param arg1 engine.Vector2
---@param arg2 number
---@param arg3? boolean
---@return engine.Tween?
function engine.Transform:DOAnchorPos(arg1, arg2, arg3) end

---@param arg1? boolean
---@return integer
function engine.Transform:DOKill(arg1) end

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

---@param arg1 string
---@return string[]
function engine.ArchiveManifest:GetAllDependencies(arg1) end

---@class engine.Archive
engine.Archive = {}

---@return string[]
function engine.Archive:GetAllAssetNames() end

---@param arg1 string
---@return engine.Asset?
function engine.Archive:LoadAsset(arg1) end

---@param arg1 string
---@return boolean
function engine.Archive:Contains(arg1) end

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

---@param arg1 integer
---@param arg2 integer
---@param arg3 engine.Color
function engine.Texture2D:SetPixel(arg1, arg2, arg3) end

---@param arg1 number
---@param arg2 number
---@return engine.Color
function engine.Texture2D:GetPixelBilinear(arg1, arg2) end

---@param ... any
---@return any ...
function engine.Texture2D:GetPixels(...) end

---@param ... any
---@return any ...
function engine.Texture2D:SetPixels(...) end

---@return engine.Color32[]
function engine.Texture2D:GetPixels32() end

---@param arg1 engine.Color32[]
function engine.Texture2D:SetPixels32(arg1) end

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

---@param arg1 string
function engine.Texture2D:LoadRawTextureData(arg1) end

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

---@param arg1 integer
---@param arg2 integer
---@param arg3? integer
---@return engine.RenderTexture?
function engine.RenderTexture.GetTemporary(arg1, arg2, arg3) end

---@param arg1? engine.RenderTexture
function engine.RenderTexture.ReleaseTemporary(arg1) end

---@class engine.Graphics
engine.Graphics = {}

---@param arg1? engine.Texture2D
---@param arg2? engine.RenderTexture
function engine.Graphics.Blit(arg1, arg2) end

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

---@param arg1 string
---@return engine.Shader?
function engine.Shader.Find(arg1) end

---@class engine.Material
---@field shader engine.Shader?
---@field color engine.Color
---@field mainTexture engine.Texture2D?
---@field name string
---@field renderQueue integer
---@overload fun(arg1: any): engine.Material
engine.Material = {}

---@param arg1 any
---@return engine.Material
function engine.Material.New(arg1) end

---@param arg1 string
---@return integer
function engine.Material:GetInt(arg1) end

---@param arg1 string
---@param arg2 integer
function engine.Material:SetInt(arg1, arg2) end

---@param arg1 string
---@return number
function engine.Material:GetFloat(arg1) end

---@param arg1 string
---@param arg2 number
function engine.Material:SetFloat(arg1, arg2) end

---@param arg1 string
---@return engine.Color
function engine.Material:GetColor(arg1) end

---@param arg1 string
---@param arg2 engine.Color
function engine.Material:SetColor(arg1, arg2) end

---@param arg1 string
---@return engine.Texture2D?
function engine.Material:GetTexture(arg1) end

---@param arg1 string
---@param arg2? engine.Texture2D
function engine.Material:SetTexture(arg1, arg2) end

---@param arg1 string
---@return boolean
function engine.Material:HasProperty(arg1) end

---@param arg1 engine.Color
---@param arg2 number
---@return engine.Tween?
function engine.Material:DOColor(arg1, arg2) end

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

---@param arg1 engine.Color
---@param arg2 number
---@return engine.Tween?
function engine.SpriteRenderer:DOColor(arg1, arg2) end

---@param arg1 number
---@param arg2 number
---@return engine.Tween?
function engine.SpriteRenderer:DOFade(arg1, arg2) end

---@param arg1? boolean
---@return integer
function engine.SpriteRenderer:DOKill(arg1) end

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
---@field allCameras engine.Camera?[] (of the class table, read-only)
---@field allCamerasCount integer (of the class table, read-only)
engine.Camera = {}

function engine.Camera:Render() end

---@param arg1 engine.Vector3
---@return engine.Vector3
function engine.Camera:WorldToViewportPoint(arg1) end

---@param arg1 engine.Vector3
---@return engine.Vector3
function engine.Camera:ViewportToWorldPoint(arg1) end

---@param arg1 engine.Vector3
---@return engine.Vector3
function engine.Camera:WorldToScreenPoint(arg1) end

---@param arg1 engine.Vector3
---@return engine.Vector3
function engine.Camera:ScreenToWorldPoint(arg1) end

---@param arg1 engine.Vector3
---@return engine.Vector3
function engine.Camera:ScreenToViewportPoint(arg1) end

---@param arg1 engine.Vector3
---@return engine.Vector3
function engine.Camera:ViewportToScreenPoint(arg1) end

---@param arg1 engine.Vector3
---@return engine.Ray
function engine.Camera:ScreenPointToRay(arg1) end

---@param arg1 engine.Vector3
---@return engine.Ray
function engine.Camera:ViewportPointToRay(arg1) end

---@class engine.UIEvent
---@field listenerCount integer (read-only)
---@overload fun(): engine.UIEvent
engine.UIEvent = {}

---@return engine.UIEvent
function engine.UIEvent.New() end

---@param ... any
---@return any ...
function engine.UIEvent:AddListener(...) end

---@param ... any
---@return any ...
function engine.UIEvent:RemoveListener(...) end

function engine.UIEvent:RemoveAllListeners() end

function engine.UIEvent:Invoke() end

---@class engine.UIEventVector2
---@field listenerCount integer (read-only)
---@overload fun(): engine.UIEventVector2
engine.UIEventVector2 = {}

---@return engine.UIEventVector2
function engine.UIEventVector2.New() end

---@param ... any
---@return any ...
function engine.UIEventVector2:AddListener(...) end

---@param ... any
---@return any ...
function engine.UIEventVector2:RemoveListener(...) end

function engine.UIEventVector2:RemoveAllListeners() end

---@param arg1 engine.Vector2
function engine.UIEventVector2:Invoke(arg1) end

---@class engine.UIEventBool
---@field listenerCount integer (read-only)
---@overload fun(): engine.UIEventBool
engine.UIEventBool = {}

---@return engine.UIEventBool
function engine.UIEventBool.New() end

---@param ... any
---@return any ...
function engine.UIEventBool:AddListener(...) end

---@param ... any
---@return any ...
function engine.UIEventBool:RemoveListener(...) end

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

---@param arg1 integer
---@return boolean
function engine.Input.GetMouseButton(arg1) end

---@param arg1 integer
---@return boolean
function engine.Input.GetMouseButtonDown(arg1) end

---@param arg1 integer
---@return boolean
function engine.Input.GetMouseButtonUp(arg1) end

---@param arg1 integer
---@return engine.Touch
function engine.Input.GetTouch(arg1) end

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

---@param arg1 engine.RectTransform.Axis
---@param arg2 number
function engine.RectTransform:SetSizeWithCurrentAnchors(arg1, arg2) end

---@param arg1 engine.RectTransform.Edge
---@param arg2 number
---@param arg3 number
function engine.RectTransform:SetInsetAndSizeFromParentEdge(arg1, arg2, arg3) end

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

---@param arg1 engine.RectTransform
---@param arg2 engine.Vector2
---@param arg3? engine.Camera
---@return boolean
---@return engine.Vector2
function engine.RectTransformUtility.ScreenPointToLocalPointInRectangle(arg1, arg2, arg3) end

---@param arg1 engine.RectTransform
---@param arg2 engine.Vector2
---@param arg3? engine.Camera
---@return boolean
---@return engine.Vector3
function engine.RectTransformUtility.ScreenPointToWorldPointInRectangle(arg1, arg2, arg3) end

---@param arg1 engine.RectTransform
---@param arg2 engine.Vector2
---@param arg3? engine.Camera
---@return boolean
function engine.RectTransformUtility.RectangleContainsScreenPoint(arg1, arg2, arg3) end

---@param arg1? engine.Camera
---@param arg2 engine.Vector3
---@return engine.Vector2
function engine.RectTransformUtility.WorldToScreenPoint(arg1, arg2) end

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
---@overload fun(arg1: any): engine.PointerEventData
engine.PointerEventData = {}

---@overload fun(arg1: any): engine.PointerEventData
---@return engine.PointerEventData
function engine.PointerEventData.New() end

---@class engine.EventSystem: engine.Component
---@field current engine.EventSystem? (of the class table, read-only)
---@field pixelDragThreshold integer
engine.EventSystem = {}

---@param arg1? integer
---@return boolean
function engine.EventSystem:IsPointerOverGameObject(arg1) end

---@param arg1 engine.PointerEventData
---@return engine.RaycastResult[]
function engine.EventSystem:RaycastAll(arg1) end

---@class engine.GraphicRaycaster: engine.Component
---@field ignoreReversedGraphics boolean
engine.GraphicRaycaster = {}

---@param arg1 engine.PointerEventData
---@return engine.RaycastResult[]
function engine.GraphicRaycaster:Raycast(arg1) end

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

---@param arg1 engine.Vector3[]
function engine.Mesh:SetVertices(arg1) end

---@param arg1 integer[]
function engine.Mesh:SetTriangles(arg1) end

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

---@param arg1 integer
---@return engine.Vector3
function engine.LineRenderer:GetPosition(arg1) end

---@param arg1 integer
---@param arg2 engine.Vector3
function engine.LineRenderer:SetPosition(arg1, arg2) end

---@param arg1 engine.Vector3[]
function engine.LineRenderer:SetPositions(arg1) end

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

---@param arg1 engine.Ray
---@param arg2? number
---@param arg3? integer
---@return boolean
---@return engine.RaycastHit?
function engine.Physics.Raycast(arg1, arg2, arg3) end

---@param arg1 engine.Ray
---@param arg2? number
---@param arg3? integer
---@return engine.RaycastHit[]
function engine.Physics.RaycastAll(arg1, arg2, arg3) end

engine.Physics.DefaultRaycastLayers = -5

---@class engine.Tween
engine.Tween = {}

---@param arg1 engine.Ease
---@return engine.Tween?
function engine.Tween:SetEase(arg1) end

---@param arg1 number
---@return engine.Tween?
function engine.Tween:SetDelay(arg1) end

---@param arg1 integer
---@param arg2? engine.LoopType
---@return engine.Tween?
function engine.Tween:SetLoops(arg1, arg2) end

---@param arg1 boolean
---@return engine.Tween?
function engine.Tween:SetUpdate(arg1) end

---@param arg1? boolean
---@return engine.Tween?
function engine.Tween:SetAutoKill(arg1) end

---@param arg1 fun()
---@return engine.Tween?
function engine.Tween:OnStart(arg1) end

---@param arg1 fun()
---@return engine.Tween?
function engine.Tween:OnUpdate(arg1) end

---@param arg1 fun()
---@return engine.Tween?
function engine.Tween:OnComplete(arg1) end

---@param arg1 fun()
---@return engine.Tween?
function engine.Tween:OnKill(arg1) end

---@param arg1? boolean
function engine.Tween:Kill(arg1) end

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

---@param arg1? engine.Tween
---@return engine.Sequence?
function engine.Sequence:Append(arg1) end

---@param arg1? engine.Tween
---@return engine.Sequence?
function engine.Sequence:Join(arg1) end

---@param arg1 number
---@param arg2? engine.Tween
---@return engine.Sequence?
function engine.Sequence:Insert(arg1, arg2) end

---@param arg1 number
---@return engine.Sequence?
function engine.Sequence:AppendInterval(arg1) end

---@param arg1 fun()
---@return engine.Sequence?
function engine.Sequence:AppendCallback(arg1) end

---@param arg1 number
---@param arg2 fun()
---@return engine.Sequence?
function engine.Sequence:InsertCallback(arg1, arg2) end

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

---@param ... any
---@return any ...
function engine.DOTween.Kill(...) end

---@param arg1? boolean
---@return integer
function engine.DOTween.KillAll(arg1) end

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

---@param arg1? string
---@return boolean
function AssetBundleMgr.HasModule(arg1) end

---@param arg1? string
---@return boolean
function AssetBundleMgr.DirectlyAddModule(arg1) end

---@param arg1? string
---@return boolean
function AssetBundleMgr.TryAddModule(arg1) end

---@param arg1? string
---@return boolean
function AssetBundleMgr.RemoveModule(arg1) end

---@param arg1 string
function AssetBundleMgr.AddModuleDependency(arg1) end

---@param arg1 string
function AssetBundleMgr.RemoveModuleDependency(arg1) end

function AssetBundleMgr.RefreshModuleDependency() end

function AssetBundleMgr.SaveOwnedModules() end

---@param arg1 string
---@param arg2 string[]
function AssetBundleMgr.SaveOwnedModulesFile(arg1, arg2) end

function AssetBundleMgr.LoadOwnedModules() end

---@param arg1 string
function AssetBundleMgr.RemoveModuleFiles(arg1) end

function AssetBundleMgr.LoadModuleDependencyInfo() end

---@param arg1 string
function AssetBundleMgr.LoadModuleDependencyInfoByText(arg1) end

function AssetBundleMgr.Init() end

---@param arg1 string
---@param arg2? string
---@param arg3? string
---@return engine.Asset?
function AssetBundleMgr.GetAsset(arg1, arg2, arg3) end

---@param arg1 string
---@return engine.Asset?
function AssetBundleMgr.GetLuaAsset(arg1) end

---@param arg1 string
---@param arg2? string
function AssetBundleMgr.UnLoadAssetBundle(arg1, arg2) end

---@param arg1 string
---@param arg2? string
function AssetBundleMgr.UnLoadLuaAsset(arg1, arg2) end

function AssetBundleMgr.InitDependenceInfo() end

---@param arg1 string
---@return engine.Archive?
function AssetBundleMgr.LoadAssetBundle(arg1) end

---@param arg1 engine.Archive
---@param arg2? string
---@return engine.Asset?
function AssetBundleMgr.LoadAsset(arg1, arg2) end

---@return string?
function AssetBundleMgr.GetPlatformName() end

---@return string
function AssetBundleMgr.GetTypeName() end

---@class BackgroundLoader: engine.Component
---@field Instance BackgroundLoader (of the class table, read-only)
BackgroundLoader = {}

---@param ... any
---@return any ...
function BackgroundLoader:StartLoad(...) end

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

---@param arg1 engine.RuntimePlatform
---@return string?
function AssetBundleUtility.GetPlatformName(arg1) end

---@return string?
function AssetBundleUtility.GetCurrentPlatformName() end

---@param arg1 string
function AssetBundleUtility.CheckAndCopyFileFromStreamingAsset(arg1) end

---@param arg1 string
---@param arg2 string
function AssetBundleUtility.CopyFileFromStreamingAsset(arg1, arg2) end

---@param arg1 string
---@return string
function AssetBundleUtility.GetMd5(arg1) end

---@param arg1 string
---@return string
function AssetBundleUtility.GetMd5ByBuffer(arg1) end

---@param arg1 string
---@return string
function AssetBundleUtility.GetCRC32(arg1) end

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

---@param arg1? string
---@param arg2? string
function FileUpdateMgr:CheckUpdate(arg1, arg2) end

function FileUpdateMgr:StartUpdate() end

function FileUpdateMgr:CheckIfNeedUpdate() end

function FileUpdateMgr:TryLoadModuleDependencyBeforeFileInfo() end

---@return integer
function FileUpdateMgr:GetAppStatus() end

---@return integer
function FileUpdateMgr:GetAppVersion() end

---@param arg1 string
---@param arg2 fun(arg1: engine.WebRequest, arg2: string)
function FileUpdateMgr:DownloadUrlFile(arg1, arg2) end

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

---@param arg1 string
---@return string
function BackgroundWork.ReadFile(arg1) end

---@param arg1 string
---@return string
function BackgroundWork.UnzipBuffer(arg1) end

---@param arg1 string
---@return string
function BackgroundWork.GetMd5ByBuffer(arg1) end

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

---@param arg1 integer
---@param arg2? PlatformWork.WeChatConfig
---@return boolean
function PlatformWork.MultiPlatform:thirdPartyConfigWeb(arg1, arg2) end

---@param arg1 integer
---@param arg2? PlatformWork.AMAPConfig
---@return boolean
function PlatformWork.MultiPlatform:thirdPartyConfigAmap(arg1, arg2) end

---@param arg1 integer
---@return boolean
function PlatformWork.MultiPlatform:isPlatformInstalled(arg1) end

---@param arg1 integer
---@param arg2 fun(arg1: string)
---@return boolean
function PlatformWork.MultiPlatform:thirdPartyLogin(arg1, arg2) end

---@param arg1 integer
---@param arg2 fun(arg1: string)
---@param arg3 string
---@param arg4 string
---@param arg5? string
---@param arg6? string
---@param arg7 boolean
---@return boolean
function PlatformWork.MultiPlatform:shareToTarget(arg1, arg2, arg3, arg4, arg5, arg6, arg7) end

---@param arg1 integer
---@param arg2 string
---@param arg3 fun(arg1: string)
---@return boolean
function PlatformWork.MultiPlatform:thirdPartyPay(arg1, arg2, arg3) end

---@param arg1 fun(arg1: string)
---@return string
function PlatformWork.MultiPlatform:getSignedState(arg1) end

---@param arg1 fun(arg1: string)
---@return string
function PlatformWork.MultiPlatform:getBatteryLevel(arg1) end

---@param arg1 string
---@return boolean
function PlatformWork.MultiPlatform:copyToClipboard(arg1) end

---@return string
function PlatformWork.MultiPlatform:getClipboard() end

---@param arg1 fun(arg1: string)
function PlatformWork.MultiPlatform:requestLocation(arg1) end

---@param arg1 string
---@return string
function PlatformWork.MultiPlatform:metersBetweenLocation(arg1) end

---@param arg1 string
---@param arg2 integer
---@param arg3 fun(arg1: string)
function PlatformWork.MultiPlatform:startRecord(arg1, arg2, arg3) end

function PlatformWork.MultiPlatform:stopRecord() end

function PlatformWork.MultiPlatform:cancelRecord() end

---@param arg1 string
function PlatformWork.MultiPlatform:openBrowser(arg1) end

---@param arg1 string
---@param arg2 fun(arg1: string)
---@return boolean
function PlatformWork.MultiPlatform:alipayPay(arg1, arg2) end

---@param arg1 string
---@param arg2 fun(arg1: string)
---@return boolean
function PlatformWork.MultiPlatform:alipayAuth(arg1, arg2) end

---@param arg1 string
---@return boolean
function PlatformWork.MultiPlatform:checkPackInfo(arg1) end

---@param arg1 string
---@param arg2 string
function PlatformWork.MultiPlatform:gotoApp(arg1, arg2) end

---@return string
function PlatformWork.MultiPlatform:getStartData() end

---@param arg1 string
---@param arg2? integer
function PlatformWork.MultiPlatform:openVideo(arg1, arg2) end

---@param arg1 string
---@return boolean
function PlatformWork.MultiPlatform:InstallBundle(arg1) end

---@param arg1 fun(arg1: string)
function PlatformWork.MultiPlatform:setToastEvent(arg1) end

---@return string
function PlatformWork.MultiPlatform:GetPlatformName() end

---@param arg1 string
---@return string
function PlatformWork.MultiPlatform:GetPersistentDataPath(arg1) end

---@return string
function PlatformWork.MultiPlatform:GetFileFolder() end

---@param arg1 string
---@return string
function PlatformWork.MultiPlatform:GetAbsoluteFileName(arg1) end

---@param arg1 string
---@return integer
function PlatformWork.MultiPlatform:GetFileSize(arg1) end

---@param arg1 string
function PlatformWork.MultiPlatform:onPaySuccess(arg1) end

function PlatformWork.MultiPlatform:startLocationService() end

function PlatformWork.MultiPlatform:stopLocationService() end

---@param arg1 string
function PlatformWork.MultiPlatform:thirdPartyLoginCall(arg1) end

---@param arg1 string
function PlatformWork.MultiPlatform:shareToTargetCall(arg1) end

---@param arg1 string
function PlatformWork.MultiPlatform:thirdPartyPayCall(arg1) end

---@param arg1 string
function PlatformWork.MultiPlatform:alipayPayCallback(arg1) end

---@param arg1 string
function PlatformWork.MultiPlatform:alipayAuthCallback(arg1) end

---@param arg1 string
function PlatformWork.MultiPlatform:g_NativeRecord(arg1) end

---@param arg1 string
function PlatformWork.MultiPlatform:getSignedStateCall(arg1) end

---@param arg1 string
function PlatformWork.MultiPlatform:getBatteryLevelCall(arg1) end

---@param arg1 string
function PlatformWork.MultiPlatform:requestLocationCall(arg1) end

---@param arg1 string
function PlatformWork.MultiPlatform:g_NativeToast(arg1) end

---@param arg1 string
function PlatformWork.MultiPlatform:nativeLog(arg1) end

---@type string
PlatformWork.MultiPlatform.PLATFORM_NAME = nil

---@class Bridge_android
---@field activity_name string (of the class table, read-only)
Bridge_android = {}

---@param arg1 string
---@return boolean
function Bridge_android.InstallApk(arg1) end

---@class MethodExtensionForScene
MethodExtensionForScene = {}

---@param arg1 engine.SceneObject
---@param arg2 fun(arg1: engine.SceneObject)
function MethodExtensionForScene.walk(arg1, arg2) end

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

---@param arg1 fun(arg1: ISerializer)
function NetFrameWork.NetSystem:SetReceiveData(arg1) end

---@param arg1 fun(arg1: NetFrameWork.ENetConnectState)
function NetFrameWork.NetSystem:SetNetStateEvent(arg1) end

---@param arg1 string
function NetFrameWork.NetSystem:RecieveLocalData(arg1) end

---@class NetFrameWork.NetGlobal
NetFrameWork.NetGlobal = {}

---@param arg1 string
function NetFrameWork.NetGlobal.Log(arg1) end

---@param arg1 string
function NetFrameWork.NetGlobal.LogError(arg1) end

---@param arg1 boolean
---@param arg2 string
function NetFrameWork.NetGlobal.AssertLog(arg1, arg2) end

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

---@param arg1 string
---@param arg2 fun(arg1: boolean, arg2: integer, arg3: string)
---@param arg3? string
---@param arg4? integer
---@param arg5? boolean
---@return boolean
function NetFrameWork.WebRequest:GetData(arg1, arg2, arg3, arg4, arg5) end

---@param arg1 string
---@param arg2 integer
---@param arg3 fun(arg1: boolean, arg2: integer, arg3: string)
---@param arg4? string
---@param arg5? integer
---@return boolean
function NetFrameWork.WebRequest:UploadWWWData(arg1, arg2, arg3, arg4, arg5) end

---@param arg1 string
---@param arg2 fun(arg1: boolean, arg2: integer, arg3: number)
---@param arg3? string
---@param arg4? integer
---@return boolean
function NetFrameWork.WebRequest:GetWWWData(arg1, arg2, arg3, arg4) end

---@param arg1 string
---@return NetFrameWork.WeChatLogin
function NetFrameWork.WebRequest:GetLogin(arg1) end

---@param arg1 string
---@return NetFrameWork.WeChatPayInfo
function NetFrameWork.WebRequest:GetPayInfo(arg1) end

---@param ... any
---@return any ...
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

---@param arg1 integer
---@param arg2 fun(arg1: integer)
function NetInterface:RegisterNetMessage(arg1, arg2) end

---@param arg1 integer
function NetInterface:UnregisterNetMessage(arg1) end

---@param ... any
---@return any ...
function NetInterface:RegisterStateEvent(...) end

---@param ... any
---@return any ...
function NetInterface:UnregisterStateEvent(...) end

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

---@param arg1 integer
---@return string
function NetInterface.ReadCharArray(arg1) end

---@param arg1 integer
---@return string
function NetInterface.ReadBytes(arg1) end

---@return integer
function NetInterface.ReadLoginAccount() end

---@param arg1 integer
---@return string
function NetInterface.ReadRecordClipData(arg1) end

---@return integer
function NetInterface.GetLength() end

---@return integer
function NetInterface.GetPosion() end

---@param arg1 boolean
function NetInterface.WriteBool(arg1) end

---@param arg1 integer
function NetInterface.WriteByte(arg1) end

---@param arg1 integer
function NetInterface.AppendInt8(arg1) end

---@param arg1 integer
function NetInterface.WriteUByte(arg1) end

---@param arg1 integer
function NetInterface.AppendUInt8(arg1) end

---@param arg1 integer
function NetInterface.WriteShort(arg1) end

---@param arg1 integer
function NetInterface.AppendInt16(arg1) end

---@param arg1 integer
function NetInterface.WriteUShort(arg1) end

---@param arg1 integer
function NetInterface.AppendUInt16(arg1) end

---@param arg1 integer
function NetInterface.WriteInt(arg1) end

---@param arg1 integer
function NetInterface.AppendInt32(arg1) end

---@param arg1 integer
function NetInterface.WriteUInt(arg1) end

---@param arg1 integer
function NetInterface.AppendUInt32(arg1) end

---@param arg1 integer
function NetInterface.WriteLong(arg1) end

---@param arg1 integer
function NetInterface.AppendInt64(arg1) end

---@param arg1 integer
function NetInterface.WriteULong(arg1) end

---@param arg1 integer
function NetInterface.AppendUInt64(arg1) end

---@param arg1 number
function NetInterface.WriteFloat(arg1) end

---@param arg1 number
function NetInterface.WriteDouble(arg1) end

---@param arg1 string
function NetInterface.WriteString(arg1) end

---@param arg1 string
function NetInterface.AppendString(arg1) end

---@param arg1 string
---@param arg2 integer
function NetInterface.WriteCharArray(arg1, arg2) end

---@param arg1 string
---@param arg2 integer
function NetInterface.AppendCharArray(arg1, arg2) end

---@param arg1 string
---@param arg2 integer
---@param arg3 integer
function NetInterface.WriteBytes(arg1, arg2, arg3) end

---@param arg1 string
function NetInterface.WriteLoginAccount(arg1) end

---@param arg1 string
function NetInterface.AppendLoginAccount(arg1) end

---@param arg1 integer
---@param arg2 string
function NetInterface.WriteRecordClipData(arg1, arg2) end

---@param ... any
---@return any ...
function NetInterface.WriteData(...) end

---@return boolean
function NetInterface.BeginSend() end

function NetInterface.EndSend() end

---@param ... any
---@return any ...
function NetInterface.SendNetMessage(...) end

---@class BinaryDataReader
BinaryDataReader = {}

---@param arg1 string
function BinaryDataReader.LoadData(arg1) end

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
---@overload fun(arg1: any, arg2: any): Vector2Int
---@operator add(Vector2Int): Vector2Int
---@operator sub(Vector2Int): Vector2Int
Vector2Int = {}

---@overload fun(arg1: any, arg2: any): Vector2Int
---@return Vector2Int
function Vector2Int.New() end

---@param arg1 integer
---@return integer
function Vector2Int:get_Item(arg1) end

---@param arg1 integer
---@param arg2 integer
function Vector2Int:set_Item(arg1, arg2) end

---@return integer
function Vector2Int:Size() end

---@param ... any
---@return any ...
function Vector2Int:Equals(...) end

---@param ... any
---@return any ...
function Vector2Int:ToString(...) end

---@return integer
function Vector2Int:GetHashCode() end

---@return integer
function Vector2Int.Num() end

---@param arg1 string
---@return Vector2Int
function Vector2Int.TryParse(arg1) end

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
---@overload fun(arg1: any): RectInt
RectInt = {}

---@overload fun(arg1: integer, arg2: integer, arg3: integer, arg4: integer): RectInt
---@overload fun(arg1: Vector2Int, arg2: Vector2Int): RectInt
---@overload fun(arg1: any): RectInt
---@return RectInt
function RectInt.New() end

---@return Vector2Int
function RectInt:Size() end

---@param arg1 Vector2Int
function RectInt:OffsetRect(arg1) end

---@param arg1 Vector2Int
function RectInt:MoveToXY(arg1) end

---@param arg1 Vector2Int
---@return RectInt
function RectInt:Inner(arg1) end

---@param ... any
---@return any ...
function RectInt:Contains(...) end

---@param arg1 integer
---@param arg2 integer
---@param arg3 integer
---@param arg4 integer
function RectInt:SetRect(arg1, arg2, arg3, arg4) end

---@param arg1 integer
---@param arg2 integer
function RectInt:DeflateRect(arg1, arg2) end

---@param arg1 integer
---@param arg2 integer
function RectInt:InflateRect(arg1, arg2) end

---@return integer
function RectInt:Area() end

---@param arg1 RectInt
---@return boolean
function RectInt:Overlaps(arg1) end

---@param ... any
---@return any ...
function RectInt:Equals(...) end

---@param ... any
---@return any ...
function RectInt:ToString(...) end

---@return integer
function RectInt:GetHashCode() end

---@return integer
function RectInt.Num() end

---@param arg1 string
---@return RectInt
function RectInt.TryParse(arg1) end

---@class TroopPathFinder: engine.Component
---@field Instance TroopPathFinder (of the class table, read-only)
---@field FIELD_WIDTH integer (of the class table)
---@field FIELD_HEIGHT integer (of the class table)
---@field PROCCESSOR_COUNT integer (of the class table)
---@field MAX_COST integer (of the class table, read-only)
TroopPathFinder = {}

function TroopPathFinder:Init() end

---@param ... any
---@return any ...
function TroopPathFinder:SetSize(...) end

---@param ... any
---@return any ...
function TroopPathFinder:CalcPath(...) end

---@param ... any
---@return any ...
function TroopPathFinder.SetSize(...) end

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

---@param arg1 engine.Camera
---@param arg2 engine.Vector3
---@return engine.SceneObject?
function GraphicsTools.GetScreenPointObject(arg1, arg2) end

---@param arg1 engine.Texture2D
---@param arg2 engine.Texture2D
---@return boolean
function GraphicsTools.ConvertTexture(arg1, arg2) end

---@param arg1 engine.Texture2D
---@param arg2 engine.Color
function GraphicsTools.ClearTexture2D(arg1, arg2) end

---@param arg1 integer
---@param arg2 integer
---@param arg3 engine.Color
---@return engine.Texture2D?
function GraphicsTools.CreateTexture2D(arg1, arg2, arg3) end

---@param arg1 engine.Texture2D
---@param arg2 engine.Texture2D
---@param arg3 engine.Rect
---@param arg4 engine.Rect
function GraphicsTools.CopyPixels(arg1, arg2, arg3, arg4) end

---@param arg1 engine.Texture2D
---@param arg2 engine.Texture2D
function GraphicsTools.CombineTextures(arg1, arg2) end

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

---@param arg1 integer
---@param arg2 integer
function Utils.PrepareTarget(arg1, arg2) end

---@param arg1 boolean
function Utils.SetIsBottomTarget(arg1) end

---@param arg1 engine.Rect
---@param arg2 engine.Rect
function Utils.CopyPixels(arg1, arg2) end

function Utils.FinishOneTarget() end

---@return engine.Texture2D?
function Utils.CreateTargetTexture() end

function Utils.ApplyTargetTexture() end

---@param arg1 engine.Texture2D
---@param arg2 engine.Color
---@param arg3 engine.Rect
function Utils.DrawColorOnTexture(arg1, arg2, arg3) end

---@param arg1 string
---@param arg2 engine.Texture2D
function Utils.SaveTextureToFile(arg1, arg2) end

---@param arg1 engine.SceneObject
---@param arg2? engine.Texture2D
function Utils.UpdateCameraTexture(arg1, arg2) end

---@return engine.Vector3
function Utils.GetMousePosition() end

---@param arg1 engine.Camera
---@param arg2 engine.Vector3
---@return boolean
function Utils.IsInView(arg1, arg2) end

---@param arg1 engine.Camera
---@return engine.Vector3
function Utils.GetScreenCenterTerrainPosition(arg1) end

---@param arg1 engine.SceneObject
---@param arg2 engine.Vector3
---@param arg3 engine.Vector3
---@param arg4 number
---@param arg5 number
function Utils.ShowArrow(arg1, arg2, arg3, arg4, arg5) end

---@param arg1 engine.SceneObject
---@param arg2 engine.Vector3[]
---@param arg3 engine.Color
function Utils.DrawPolygon(arg1, arg2, arg3) end

---@param arg1 engine.SpriteRenderer
---@param arg2 engine.Color
---@param arg3 number
---@return engine.Tween?
function Utils.DOColor(arg1, arg2, arg3) end

---@param arg1 engine.Transform
---@param arg2 engine.Vector2
---@param arg3 number
---@return engine.Tween?
function Utils.MoveAnchorPos(arg1, arg2, arg3) end

---@param arg1 engine.Transform
---@param arg2 number
---@param arg3 number
---@param arg4 number
function Utils.SetRain(arg1, arg2, arg3, arg4) end

---@param arg1 integer
function Utils.SetTimeScale(arg1) end

---@param ... any
---@return any ...
function Utils.GC(...) end

---@param arg1 string
---@return boolean
function Utils.CheckFileExists(arg1) end

---@param arg1 string
---@param arg2 string
function Utils.SaveStringToFile(arg1, arg2) end

---@param arg1 string
---@return string
function Utils.ReadStringFromFile(arg1) end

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

---@param arg1 string
function CaptureMgr.CaptureByPlatform(arg1) end

---@param arg1 engine.Texture2D
---@param arg2 string
---@return boolean
function CaptureMgr.SaveTextureToPNG(arg1, arg2) end

---@param arg1? engine.RenderTexture
---@param arg2 string
---@return boolean
function CaptureMgr.SaveRenderTextureToPNG(arg1, arg2) end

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

---@param arg1 engine.Rect
---@param arg2 string
---@param arg3 string
---@param arg4 string
---@param arg5? engine.Texture2D
---@param arg6 engine.Rect
---@param arg7 string
function CaptureTexture:TextureTwoTransToOne(arg1, arg2, arg3, arg4, arg5, arg6, arg7) end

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

---@param arg1? engine.ScrollRect
---@param arg2? engine.RectTransform
---@param arg3? engine.SceneObject
function TableView:InitTableView(arg1, arg2, arg3) end

---@param arg1 integer
function TableView:InitList(arg1) end

---@param arg1 integer
function TableView:ReLoad(arg1) end

---@param arg1 integer
function TableView:AddItem(arg1) end

---@param arg1 integer
function TableView:DelItem(arg1) end

---@param arg1 integer
---@return engine.Vector3
function TableView:GetLocalPositionByIndex(arg1) end

---@param arg1? engine.SceneObject
---@return integer
function TableView:IndexOf(arg1) end

---@param arg1 integer
---@param arg2? number
function TableView:ScrollToIndex(arg1, arg2) end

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

---@param arg1 fun(arg1: engine.Vector2)
function DragArea:AddDragValidListener(arg1) end

---@param arg1 fun(arg1: engine.Vector2)
function DragArea:AddDragBeginListener(arg1) end

---@param arg1 fun(arg1: engine.Vector2)
function DragArea:AddDragEndListener(arg1) end

---@param arg1 fun(arg1: engine.Vector2)
function DragArea:AddDragMoveListener(arg1) end

---@param arg1 fun(arg1: engine.Vector2)
function DragArea:AddPointerDownListener(arg1) end

---@param arg1 fun(arg1: engine.Vector2)
function DragArea:AddPointerUpListener(arg1) end

---@param arg1 fun(arg1: engine.Vector2)
function DragArea:AddPointerEnterListener(arg1) end

---@param arg1 fun(arg1: engine.Vector2)
function DragArea:AddPointerExitListener(arg1) end

---@param arg1 fun(arg1: engine.Vector2)
function DragArea:AddPointerClickListener(arg1) end

---@class DragButton: engine.Button
---@field IsValid boolean
---@field onDragValid engine.UIEvent?
---@field onDragBegin engine.UIEvent?
---@field onDragEnd engine.UIEvent?
DragButton = {}

---@param arg1 fun()
function DragButton:AddDragValidListener(arg1) end

---@param arg1 fun()
function DragButton:AddDragBeginListener(arg1) end

---@param arg1 fun()
function DragButton:AddDragEndListener(arg1) end

---@class PointerButton: engine.Button
---@field IsValid boolean
---@field onRightClick engine.UIEvent?
---@field onPointerDown engine.UIEvent?
---@field onPointerUp engine.UIEvent?
---@field onPointerEnter engine.UIEvent?
---@field onPointerExit engine.UIEvent?
PointerButton = {}

---@param arg1 fun()
function PointerButton:AddPointerDownListener(arg1) end

---@param arg1 fun()
function PointerButton:AddPointerUpListener(arg1) end

---@param arg1 fun()
function PointerButton:AddPointerEnterListener(arg1) end

---@param arg1 fun()
function PointerButton:AddPointerExitListener(arg1) end

---@param arg1 fun()
function PointerButton:AddRightClickListener(arg1) end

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

---@param arg1 string
function UIButton:SetText(arg1) end

---@param arg1 boolean
function UIButton:SetGray(arg1) end

---@param arg1 eBtnEffectTpye
function UIButton:SetShader(arg1) end

---@param arg1? engine.SceneObject
---@return UIButton?
function UIButton.Get(arg1) end

---@class AnsycImage: engine.Image
---@field url string
---@field done boolean
---@field is_loading boolean
AnsycImage = {}

---@param arg1 string
function AnsycImage:StartLoadUrl(arg1) end

---@param arg1 integer
function AnsycImage.ClearCache(arg1) end

---@class AutoDestroy: engine.Component
---@field time number
AutoDestroy = {}

function AutoDestroy:release() end

-- src/host

---@class Init
---@field config table (of the class table)
---@field is_updating boolean (of the class table)
Init = {}

---@param arg1 string
function Init.onReceivePlatformMessage(arg1) end

---@param ... any
---@return any ...
function Init.Log(...) end

---@class DESEncrypt
DESEncrypt = {}

function DESEncrypt.Init() end

---@param arg1 string
---@return string
function DESEncrypt.DesEncrypt(arg1) end

---@param arg1 string
---@return string
function DESEncrypt.DesDecrypt(arg1) end

---@class StringUtility
StringUtility = {}

---@param arg1 string
---@param arg2 string
---@return boolean
function StringUtility.CompareText(arg1, arg2) end

---@param arg1 string|integer
---@return boolean
function StringUtility.IsSpaceChar(arg1) end

---@param arg1 string
---@param arg2 integer
---@param arg3 integer
---@return integer
function StringUtility.FindLinePos(arg1, arg2, arg3) end

---@param arg1? string
---@return string
function StringUtility.RemoveSpaceChar(arg1) end

---@param arg1 string
---@param arg2 integer
---@param arg3 integer
---@return integer
function StringUtility.SkipSpaceChar(arg1, arg2, arg3) end

---@param arg1 string
---@param arg2 integer
---@param arg3 integer
---@param arg4 string|integer
---@return integer
function StringUtility.FindCharPos(arg1, arg2, arg3, arg4) end

---@param arg1 string
---@param arg2 integer
---@param arg3 integer
---@return integer
function StringUtility.FindSpaceChar(arg1, arg2, arg3) end

---@param ... any
---@return any ...
function StringUtility.Substring(...) end

---@param arg1 string
---@param arg2 integer
---@param arg3 integer
---@param arg4 string|integer
---@param arg5? integer
---@return string
---@return integer
function StringUtility.SubstringSafe(arg1, arg2, arg3, arg4, arg5) end

---@param arg1 string
---@param arg2 integer
---@param arg3 integer
---@return boolean
function StringUtility.ToBool(arg1, arg2, arg3) end

---@param arg1 string
---@param arg2 integer
---@param arg3 integer
---@return integer
function StringUtility.ToUInt(arg1, arg2, arg3) end

---@param arg1 string
---@param arg2 integer
---@param arg3 integer
---@return integer
function StringUtility.ToInt(arg1, arg2, arg3) end

---@param arg1 string
---@param arg2 integer
---@param arg3 integer
---@return number
function StringUtility.ToFloat(arg1, arg2, arg3) end

---@param arg1 string
---@param arg2 integer
---@param arg3 integer
---@param arg4 string|integer
---@return integer[]
function StringUtility.Split(arg1, arg2, arg3, arg4) end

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

---@param arg1? string
---@return string?
function StringUtility.RemoveComments(arg1) end

---@param ... any
---@return any ...
function StringUtility.Format(...) end

---@class Config
Config = {}

function Config.Load() end

function Config.Save() end

---@param arg1 string
---@return string?
function Config.GetValue(arg1) end

---@param arg1 string
---@param arg2 string
function Config.SetValue(arg1, arg2) end

---@param arg1 string
function Config.RemoveKey(arg1) end
