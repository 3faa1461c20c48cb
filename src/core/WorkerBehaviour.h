#pragma once
// Hosts a Worker on a scene object and reports its end on the main thread: at the first frame
// after the job has ended, the finished callback runs once with the worker, and the host's
// scene object is destroyed.

#include <functional>
#include <memory>

#include "core/Worker.h"
#include "engine/scene/Component.h"

namespace Tarnwick {

class WorkerBehaviour : public engine::ComponentOf<WorkerBehaviour> {
public:
    /// Called once on the main thread with the job that has ended.
    using FinishedCallback = std::function<void(Worker&)>;

    WorkerBehaviour() = default;
    /// A copy hosts no job.
    WorkerBehaviour(const WorkerBehaviour& other) : ComponentOf(other) {}

    /// Creates a scene object "worker" with a WorkerBehaviour hosting `worker` and starts the job.
    static WorkerBehaviour& StartWorker(std::shared_ptr<Worker> worker, FinishedCallback finishedCallback);
    /// Hosts `worker` on this component and starts the job.
    void Run(std::shared_ptr<Worker> worker, FinishedCallback finishedCallback);

    void Update() override;

private:
    std::shared_ptr<Worker> worker_;
    FinishedCallback finishedCallback_;
};

}  // namespace Tarnwick
