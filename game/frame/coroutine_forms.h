#pragma once
// The colour and transform forms of the routine library: colour and alpha
// changes of a graphic (or any getter and setter), and moves, scales and
// rotations of a transform, each an interpolation pass of the core.
// Values read "at the call" (a transform's pose, a graphic's colour) are read
// when the member is called, not when a chain step later starts.
#include "game/frame/coroutine_interpolation.h"

namespace engine::ui {
class Graphic;
}

namespace garrison::frame {

class CoroutineForms : public CoroutineInterpolation {
 public:
  // ------------------------------------------------------------ colours
  // From the colour at the call to `to`; each step sets the colour. A graphic
  // destroyed meanwhile ends the routine with an error.
  static Routine ChangeColor(float time, engine::ui::Graphic* graphic, Color to, Callback onEnd = {},
                             OptionalSettings settings = {});
  static Routine ChangeColor(float time, ColorGetter get, ColorSetter set, Color to, Callback onEnd = {},
                             OptionalSettings settings = {});
  static Item ChangeColor(Host host, float time, engine::ui::Graphic* graphic, Color to, Callback onEnd = {},
                          OptionalSettings settings = {});
  static Item ChangeColor(Host host, float time, ColorGetter get, ColorSetter set, Color to, Callback onEnd = {},
                          OptionalSettings settings = {});
  static Chain ChangeColor(Host host, bool chainHead, float time, engine::ui::Graphic* graphic, Color to,
                           Callback onEnd = {}, OptionalSettings settings = {});
  static Chain ChangeColor(Host host, bool chainHead, float time, ColorGetter get, ColorSetter set, Color to,
                           Callback onEnd = {}, OptionalSettings settings = {});

  // ChangeColor to the colour at the call with its alpha replaced.
  static Item ChangeAlpha(Host host, float time, engine::ui::Graphic* graphic, float to, Callback onEnd = {},
                          OptionalSettings settings = {});
  static Item ChangeAlpha(Host host, float time, ColorGetter get, ColorSetter set, float to, Callback onEnd = {},
                          OptionalSettings settings = {});
  static Chain ChangeAlpha(Host host, bool chainHead, float time, engine::ui::Graphic* graphic, float to,
                           Callback onEnd = {}, OptionalSettings settings = {});
  static Chain ChangeAlpha(Host host, bool chainHead, float time, ColorGetter get, ColorSetter set, float to,
                           Callback onEnd = {}, OptionalSettings settings = {});

  // ------------------------------------------------------------ moves
  // Position (World) or local position (Self) from its value at the call to
  // `target`; the components `axis` leaves out keep the transform's value at
  // each step. The component forms move by the offset (x, y, z). Without a
  // transform, the host's own. A transform destroyed meanwhile ends the
  // routine with an error.
  static Routine MoveTo(Transform* transform, Vector3 target, float time, Axis axis = Axis::ALL,
                        Space space = Space::World, Callback onEnd = {}, OptionalSettings settings = {});
  static Routine MoveTo(Transform* transform, float time, float x = 0, float y = 0, float z = 0,
                        Axis axis = Axis::ALL, Space space = Space::World, Callback onEnd = {},
                        OptionalSettings settings = {});
  static Item MoveTo(Host host, Vector3 target, float time, Axis axis = Axis::ALL, Space space = Space::World,
                     Callback onEnd = {}, OptionalSettings settings = {});
  static Item MoveTo(Host host, float time, float x = 0, float y = 0, float z = 0, Axis axis = Axis::ALL,
                     Space space = Space::World, Callback onEnd = {}, OptionalSettings settings = {});
  static Item MoveTo(Host host, Transform* transform, Vector3 target, float time, Axis axis = Axis::ALL,
                     Space space = Space::World, Callback onEnd = {}, OptionalSettings settings = {});
  static Item MoveTo(Host host, Transform* transform, float time, float x = 0, float y = 0, float z = 0,
                     Axis axis = Axis::ALL, Space space = Space::World, Callback onEnd = {},
                     OptionalSettings settings = {});
  static Chain MoveTo(Host host, bool chainHead, Vector3 target, float time, Axis axis = Axis::ALL,
                      Space space = Space::World, Callback onEnd = {}, OptionalSettings settings = {});
  static Chain MoveTo(Host host, bool chainHead, float time, float x = 0, float y = 0, float z = 0,
                      Axis axis = Axis::ALL, Space space = Space::World, Callback onEnd = {},
                      OptionalSettings settings = {});
  static Chain MoveTo(Host host, bool chainHead, Transform* transform, Vector3 target, float time,
                      Axis axis = Axis::ALL, Space space = Space::World, Callback onEnd = {},
                      OptionalSettings settings = {});
  static Chain MoveTo(Host host, bool chainHead, Transform* transform, float time, float x = 0, float y = 0,
                      float z = 0, Axis axis = Axis::ALL, Space space = Space::World, Callback onEnd = {},
                      OptionalSettings settings = {});

  // ------------------------------------------------------------ scale
  // Local scale from its value at the call to `target`; the components
  // `axis` leaves out keep the transform's value at each step.
  static Routine ScaleTo(Transform* transform, Vector3 target, float time, Axis axis = Axis::ALL,
                         Callback onEnd = {}, OptionalSettings settings = {});
  static Item ScaleTo(Host host, Vector3 target, float time, Axis axis = Axis::ALL, Callback onEnd = {},
                      OptionalSettings settings = {});
  static Item ScaleTo(Host host, Transform* transform, Vector3 target, float time, Axis axis = Axis::ALL,
                      Callback onEnd = {}, OptionalSettings settings = {});
  static Chain ScaleTo(Host host, bool chainHead, Vector3 target, float time, Axis axis = Axis::ALL,
                       Callback onEnd = {}, OptionalSettings settings = {});
  static Chain ScaleTo(Host host, bool chainHead, Transform* transform, Vector3 target, float time,
                       Axis axis = Axis::ALL, Callback onEnd = {}, OptionalSettings settings = {});

  // ------------------------------------------------------------ rotation
  // World (or local) Euler angles from the angles at the call to `target`;
  // the components `axis` leaves out keep the angles read at the call.
  static Routine RotateTo(Transform* transform, Vector3 target, float time, Axis axis = Axis::ALL,
                          Space space = Space::World, Callback onEnd = {}, OptionalSettings settings = {});
  static Item RotateTo(Host host, Vector3 target, float time, Axis axis = Axis::ALL, Space space = Space::World,
                       Callback onEnd = {}, OptionalSettings settings = {});
  static Item RotateTo(Host host, Transform* transform, Vector3 target, float time, Axis axis = Axis::ALL,
                       Space space = Space::World, Callback onEnd = {}, OptionalSettings settings = {});
  static Chain RotateTo(Host host, bool chainHead, Vector3 target, float time, Axis axis = Axis::ALL,
                        Space space = Space::World, Callback onEnd = {}, OptionalSettings settings = {});
  static Chain RotateTo(Host host, bool chainHead, Transform* transform, Vector3 target, float time,
                        Axis axis = Axis::ALL, Space space = Space::World, Callback onEnd = {},
                        OptionalSettings settings = {});

  // RotateTo the angles at the call plus `amount` (or (x, y, z)).
  static Routine Rotate(Transform* transform, Vector3 amount, float time, Axis axis = Axis::ALL,
                        Space space = Space::World, Callback onEnd = {}, OptionalSettings settings = {});
  static Routine Rotate(Transform* transform, float time, float x = 0, float y = 0, float z = 0,
                        Axis axis = Axis::ALL, Space space = Space::World, Callback onEnd = {},
                        OptionalSettings settings = {});
  static Item Rotate(Host host, Vector3 amount, float time, Axis axis = Axis::ALL, Space space = Space::World,
                     Callback onEnd = {}, OptionalSettings settings = {});
  static Item Rotate(Host host, float time, float x = 0, float y = 0, float z = 0, Axis axis = Axis::ALL,
                     Space space = Space::World, Callback onEnd = {}, OptionalSettings settings = {});
  static Item Rotate(Host host, Transform* transform, Vector3 amount, float time, Axis axis = Axis::ALL,
                     Space space = Space::World, Callback onEnd = {}, OptionalSettings settings = {});
  static Item Rotate(Host host, Transform* transform, float time, float x = 0, float y = 0, float z = 0,
                     Axis axis = Axis::ALL, Space space = Space::World, Callback onEnd = {},
                     OptionalSettings settings = {});
  static Chain Rotate(Host host, bool chainHead, Vector3 amount, float time, Axis axis = Axis::ALL,
                      Space space = Space::World, Callback onEnd = {}, OptionalSettings settings = {});
  static Chain Rotate(Host host, bool chainHead, float time, float x = 0, float y = 0, float z = 0,
                      Axis axis = Axis::ALL, Space space = Space::World, Callback onEnd = {},
                      OptionalSettings settings = {});
  static Chain Rotate(Host host, bool chainHead, Transform* transform, Vector3 amount, float time,
                      Axis axis = Axis::ALL, Space space = Space::World, Callback onEnd = {},
                      OptionalSettings settings = {});
  static Chain Rotate(Host host, bool chainHead, Transform* transform, float time, float x = 0, float y = 0,
                      float z = 0, Axis axis = Axis::ALL, Space space = Space::World, Callback onEnd = {},
                      OptionalSettings settings = {});
};

}  // namespace garrison::frame
