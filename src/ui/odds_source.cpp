#include "ui/odds_source.h"

#include <sys/stat.h>

#include <exception>

#include "data/error.h"
#include "odds/next_run_field.h"

namespace quintrel {

TFileSignature SignatureOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  constexpr std::int64_t kNs = 1000000000;
  return {true,
          static_cast<std::uint64_t>(info.st_dev),
          static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::uint64_t>(info.st_size),
          static_cast<std::int64_t>(info.st_mtim.tv_sec) * kNs + info.st_mtim.tv_nsec,
          static_cast<std::int64_t>(info.st_ctim.tv_sec) * kNs + info.st_ctim.tv_nsec};
}

const TOddsState& TOddsSource::Current() {
  if (valid_ && SignatureOf(path_) == signature_ &&
      (state_.FileOpened || CaptureTables() == tables_)) {
    return state_;
  }
  return Reload();
}

const TOddsState& TOddsSource::Reload() {
  // The signature is taken before the read: a change during the read is
  // then seen by the next request.
  signature_ = SignatureOf(path_);
  tables_ = CaptureTables();
  state_ = TOddsState{};
  // A read error comes from the file, so it is kept like a result: the file's
  // next change (or a Run, or Reload) tries again.
  state_.FileOpened = true;
  try {
    TNextRunField next = ReadNextRunField(path_);
    state_.FileOpened = next.FileOpened;
    state_.Field = std::move(next.Field);
    state_.Odds = ExactOdds(state_.Field);
    state_.Ok = true;
  } catch (const TError& error) {
    state_.Ok = false;
    state_.Error = error.Message();
  }
  valid_ = true;
  ++computations_;
  return state_;
}

}  // namespace quintrel
