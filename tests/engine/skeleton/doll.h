// A small skeleton for the tests: a body with an arm and a head, eyes that
// blink, a slot for a digit, and a handful of short animations.
#pragma once

#include <memory>
#include <string>

#include "engine/skeleton/skeleton_file.h"

namespace test {

// The tests reach into this text by name and by position: animations[1] has to stay "happy" and
// slots[2] has to stay "eyes", so new entries belong at the end of their lists, and the tests that
// count or list the elements change with them. Bones stand parents first, since the reader rejects
// a child before its parent. "idle" and "tint" give no duration and so take the time of their last
// key, 2 s for "idle". "nomer" starts with no attachment, and "red" holds nothing but a torso,
// which lets tests see the default skin fill in.
inline const char* kDollJson = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 1},
    {"name": "arm", "parent": "body", "x": 0.5},
    {"name": "head", "parent": "body", "y": 0.5}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "torso"},
    {"name": "arm", "bone": "arm", "color": [1, 0.5, 1, 1], "attachment": "arm"},
    {"name": "eyes", "bone": "head", "attachment": "open"},
    {"name": "nomer", "bone": "head"}
  ],
  "skins": {
    "default": {
      "body": {"torso": {"type": "rect", "width": 0.4, "height": 0.6}},
      "arm": {"arm": {"type": "roundedRect", "width": 0.4, "height": 0.1, "radius": 0.05, "x": 0.2,
                      "color": "#808080"}},
      "eyes": {"open": {"type": "ellipse", "width": 0.3, "height": 0.1},
               "closed": {"type": "rect", "width": 0.3, "height": 0.02}},
      "nomer": {"1": {"type": "circle", "radius": 0.1},
                "2": {"type": "polygon", "points": [[0, 0], [0.2, 0], [0.1, 0.2]]}}
    },
    "red": {
      "body": {"torso": {"type": "rect", "width": 0.4, "height": 0.6, "color": "#ff0000"}}
    }
  },
  "animations": [
    {"name": "idle", "timelines": [
      {"type": "rotate", "bone": "arm", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 10},
                                                 {"time": 2, "value": 0}]},
      {"type": "attachment", "slot": "eyes", "keys": [{"time": 1.5, "value": "closed"},
                                                      {"time": 1.75, "value": "open"}]}
    ]},
    {"name": "happy", "duration": 1, "timelines": [
      {"type": "translate", "bone": "body", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [0, 0.5]},
                                                     {"time": 1, "value": [0, 0]}]}
    ]},
    {"name": "wave", "duration": 0.5, "timelines": [
      {"type": "rotate", "bone": "arm", "keys": [{"time": 0, "value": 0, "curve": "stepped"},
                                                 {"time": 0.25, "value": 90}]},
      {"type": "scale", "bone": "arm", "keys": [{"time": 0, "value": [2, 1]}]}
    ]},
    {"name": "blink", "duration": 0.25, "timelines": [
      {"type": "attachment", "slot": "eyes", "keys": [{"time": 0, "value": "closed"}]}
    ]},
    {"name": "tint", "timelines": [
      {"type": "color", "slot": "body", "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 1, "value": "#ff0000"}]}
    ]}
  ]
})";

// Each call parses the text again and returns separate data, so a test that needs one object in
// two places has to keep the pointer. The second argument gives the data its name, "doll", and
// starts the reader's error messages with "doll.json:".
inline std::shared_ptr<engine::SkeletonData> Doll() { return engine::ReadSkeletonData(kDollJson, "doll.json"); }

}  // namespace test
