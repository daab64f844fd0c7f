#pragma once
// The set-up of what makes the game visible, for setUpEngine: the resource loader (also
// the scene loader's asset resolver), the back key, screen capture, the headless backend's
// screenshot hook and the drive protocol's `screenshot` command.

namespace tessavel {

class Engine;
struct EngineOptions;

void setUpDrawing(Engine& engine, const EngineOptions& options);

} // namespace tessavel
