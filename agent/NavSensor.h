// The wheel sensor as the agent drives it, whatever backend stands behind
// it: loaded once at start-up, armed for each newly hooked window, re-armed
// for the shell, disarmed when no window is hooked or the agent pauses, and
// unloaded at shutdown. Every call is made on the agent's main thread.
#pragma once

#include "WindowRef.h"

class NavSensor {
 public:
  virtual ~NavSensor() = default;
  // True when the sensor can be driven; on false the agent shows
  // LoadFailureText() and ends.
  virtual bool Load() = 0;
  virtual const char16_t* LoadFailureText() const = 0;
  // Sends the wheel's rotation and touches to window; true when the sensor
  // took all of it. Nothing else depends on the result.
  virtual bool Arm(WindowRef window) = 0;
  // Sends the rotation to window again; true when the sensor took it.
  virtual bool Rearm(WindowRef window) = 0;
  // No window gets the sensor's messages any more.
  virtual void Disarm() = 0;
  // Lets go of the backend, leaving the sensor as it is.
  virtual void Unload() = 0;
};
