// One simulation of the odds window at a time, on a worker thread so that the
// window stays responsive: progress is read by a timer on the window's thread,
// the result arrives there as a queued call.
#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "model/game_model.h"
#include "odds/conditions.h"
#include "sim/odds_field.h"
#include "odds/odds_simulation.h"

namespace quintrel {

class TSimulationRun : public QObject {
  Q_OBJECT

 public:
  explicit TSimulationRun(QObject* parent = nullptr);
  // Stops a running simulation and waits for its thread.
  ~TSimulationRun() override;

  // Starts simulating a copy of the field under its conditions and the game
  // model (the model's kernel, ModelKernel): N tournaments from state S on
  // all processors. Only when none is running.
  void Start(const TConditionedField& field, const TGameModel& model, std::uint64_t tournaments,
             std::uint32_t state);
  // Asks the running simulation to stop; it then ends Cancelled, soon.
  void Cancel();

  bool Running() const { return running_; }
  std::uint64_t Done() const { return done_.load(); }
  std::uint64_t Total() const { return total_; }
  // Seconds since the start.
  double Elapsed() const;

 signals:
  // About every 50 ms while running.
  void Progressed(std::uint64_t done, std::uint64_t total);
  // The simulation ended: completed, or Cancelled set.
  void Finished(const quintrel::TSimulatedOdds& result);
  // The field was refused (a record with too extreme a chance, or none, a
  // team without a rating).
  void Failed(const QString& message);

 private:
  void Ended();

  std::jthread worker_;
  std::atomic<std::uint64_t> done_{0};
  std::uint64_t total_ = 0;
  bool running_ = false;
  std::chrono::steady_clock::time_point started_;
  QTimer poll_;
};

}  // namespace quintrel
