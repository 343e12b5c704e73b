#pragma once
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"

namespace engine {

// A 4×4 float matrix acting on column vectors: m[row][column], translation in column 3.
struct Matrix4x4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 zero();
  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(Vector3 s);
  // Translation · rotation · scale: scales, then rotates, then moves.
  static Matrix4x4 TRS(Vector3 t, const Quaternion& r, Vector3 s);

  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(Vector4 v) const;

  float Get(int row, int column) const { return m[row][column]; }
  void Set(int row, int column, float value) { m[row][column] = value; }
  Vector4 GetColumn(int column) const { return {m[0][column], m[1][column], m[2][column], m[3][column]}; }
  Vector4 GetRow(int row) const { return {m[row][0], m[row][1], m[row][2], m[row][3]}; }

  // A point, with the projective divide.
  Vector3 MultiplyPoint(Vector3 p) const;
  // A point through an affine matrix (no divide).
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  // A direction: no translation.
  Vector3 MultiplyVector(Vector3 v) const;

  Matrix4x4 transpose() const;
  // The zero matrix when this one cannot be inverted.
  Matrix4x4 inverse() const;
  float determinant() const;
};

}  // namespace engine
