/*
 * Each struct takes an engine value through its constructor, gives it back through a To method and
 * lists its fields by name in Reflect. The two directions must carry the same fields, or a value
 * changes on its way through a record.
 */
#pragma once
// Plain copies of vectors, rotations and colours, with public float fields,
// for data written out as records.
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"

namespace garrison::frame {

struct Vector3Serializable {
  float x = 0, y = 0, z = 0;
  Vector3Serializable() = default;
  // Explicit, so an engine vector does not turn into a record without being asked to.
  explicit Vector3Serializable(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}
  engine::Vector3 ToVector3() const { return {x, y, z}; }
  // The name strings stand apart from the members, so renaming a member leaves the reflected name
  // as it was.
  static void Reflect(engine::TypeBuilder<Vector3Serializable>& t) {
    t.Field("x", &Vector3Serializable::x).Field("y", &Vector3Serializable::y).Field("z", &Vector3Serializable::z);
  }
};

struct Vector2Serializable {
  float x = 0, y = 0;
  Vector2Serializable() = default;
  explicit Vector2Serializable(engine::Vector2 v) : x(v.x), y(v.y) {}
  // Named so by the studio; it gives back the 2D vector.
  engine::Vector2 ToVector3() const { return {x, y}; }
  static void Reflect(engine::TypeBuilder<Vector2Serializable>& t) {
    t.Field("x", &Vector2Serializable::x).Field("y", &Vector2Serializable::y);
  }
};

struct QuaternionSerializable {
  // The default is the identity rotation; with w at 0 as well it would not be a rotation.
  float x = 0, y = 0, z = 0, w = 1;
  QuaternionSerializable() = default;
  explicit QuaternionSerializable(engine::Quaternion q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
  // The constructor takes w first, while the fields run x, y, z, w.
  engine::Quaternion ToQuaternion() const { return engine::Quaternion(w, x, y, z); }
  static void Reflect(engine::TypeBuilder<QuaternionSerializable>& t) {
    t.Field("x", &QuaternionSerializable::x)
        .Field("y", &QuaternionSerializable::y)
        .Field("z", &QuaternionSerializable::z)
        .Field("w", &QuaternionSerializable::w);
  }
};

struct ColorSerializable {
  // The default is transparent black, as alpha starts at 0 too.
  float r = 0, g = 0, b = 0, a = 0;
  ColorSerializable() = default;
  explicit ColorSerializable(engine::Color c) : r(c.r), g(c.g), b(c.b), a(c.a) {}
  engine::Color ToColor() const { return {r, g, b, a}; }
  static void Reflect(engine::TypeBuilder<ColorSerializable>& t) {
    t.Field("r", &ColorSerializable::r)
        .Field("g", &ColorSerializable::g)
        .Field("b", &ColorSerializable::b)
        .Field("a", &ColorSerializable::a);
  }
};

}  // namespace garrison::frame
