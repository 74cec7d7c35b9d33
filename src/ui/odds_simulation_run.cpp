#include "ui/odds_simulation_run.h"

#include <memory>

#include "data/error.h"
#include "ui/box_text.h"

namespace quintrel {

namespace {

constexpr int kPollMs = 50;

}  // namespace

TSimulationRun::TSimulationRun(QObject* parent) : QObject(parent) {
  poll_.setInterval(kPollMs);
  connect(&poll_, &QTimer::timeout, this, [this] { emit Progressed(done_.load(), total_); });
}

TSimulationRun::~TSimulationRun() {
  // Joined here, before the QObject goes: a result the worker posts meanwhile
  // is then discarded with the object's pending events.
  if (worker_.joinable()) {
    worker_.request_stop();
    worker_.join();
  }
}

double TSimulationRun::Elapsed() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

void TSimulationRun::Start(const TConditionedField& field, const TGameModel& model,
                           std::uint64_t tournaments, std::uint32_t state) {
  if (running_) return;
  if (worker_.joinable()) worker_.join();  // the last one has already ended
  running_ = true;
  total_ = tournaments;
  done_ = 0;
  started_ = std::chrono::steady_clock::now();
  poll_.start();
  worker_ = std::jthread([this, field, model, tournaments, state](std::stop_token stop) {
    TSimulationRequest request;
    request.Tournaments = tournaments;
    request.State = state;
    request.Stop = stop;
    request.Progress = [this](std::uint64_t done) { done_.store(done); };
    try {
      const std::unique_ptr<TTournamentKernel> kernel = ModelKernel(field.Field, model);
      auto result = std::make_shared<TSimulatedOdds>(SimulateOdds(*kernel, field, request));
      QMetaObject::invokeMethod(
          this,
          [this, result] {
            Ended();
            emit Finished(*result);
          },
          Qt::QueuedConnection);
    } catch (const std::exception& error) {
      // A TError is the refusal of the field; anything else (no memory for
      // a thread) is reported the same way rather than ending the program.
      const auto* refusal = dynamic_cast<const TError*>(&error);
      const QString message = TextOfBytes(refusal != nullptr ? refusal->Message() : error.what());
      QMetaObject::invokeMethod(
          this,
          [this, message] {
            Ended();
            emit Failed(message);
          },
          Qt::QueuedConnection);
    }
  });
}

void TSimulationRun::Cancel() {
  if (running_) worker_.request_stop();
}

void TSimulationRun::Ended() {
  running_ = false;
  poll_.stop();
}

}  // namespace quintrel
