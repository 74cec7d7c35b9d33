#include "storage/open_error.h"

#include "storage/file_api.h"

namespace quintrel {

int OpenReadError(const std::string& path) {
  TFileApi& api = FileApi();
  int handle = -1;
  if (const int error = api.OpenRead(path, handle); error != 0) return error;
  api.Close(handle);  // only the open was asked about
  return 0;
}

}  // namespace quintrel
