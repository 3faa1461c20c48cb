/*
 * Watches a background job from the frame loop: Run keeps and starts it, and Update checks it each
 * time until it has stopped, so the callback runs inside Update and not on the job's thread.
 */
#include "core/WorkerBehaviour.h"

#include <utility>

#include "engine/scene/Engine.h"

namespace Tarnwick {

WorkerBehaviour& WorkerBehaviour::StartWorker(std::shared_ptr<Worker> worker, FinishedCallback finishedCallback) {
    engine::SceneObject& host = engine::Engine::Instance().GetScene().CreateObject("worker");
    WorkerBehaviour& behaviour = host.AddComponent<WorkerBehaviour>();
    behaviour.Run(std::move(worker), std::move(finishedCallback));
    return behaviour;
}

void WorkerBehaviour::Run(std::shared_ptr<Worker> worker, FinishedCallback finishedCallback) {
    worker_ = std::move(worker);
    finishedCallback_ = std::move(finishedCallback);
    if (worker_) worker_->StartWorker();
}

void WorkerBehaviour::Update() {
    if (!worker_ || !worker_->Stopped()) return;
    // Emptying worker_ first makes a later Update return early, so the callback cannot run twice;
    // the local pointer keeps the job alive through it.
    std::shared_ptr<Worker> finished = std::move(worker_);
    worker_.reset();
    finished->Join();  // the thread is past its last unit; this waits at most for OnStopped
    if (finishedCallback_) finishedCallback_(*finished);
    GetSceneObject().GetScene().Destroy(GetSceneObject());
}

}  // namespace Tarnwick
