#pragma once
// The backend folder's set-up, for setUpEngine: what makes the game visible. The resource
// loader (also the scene loader's asset resolver), screen capture, the headless backend's
// screenshot hook and the drive protocol's `screenshot` command.

namespace tessavel {

class Engine;
struct EngineOptions;

void setUpDrawing(Engine& engine, const EngineOptions& options);

} // namespace tessavel
