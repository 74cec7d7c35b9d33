// The roster file: the 64 Teams records as their 32-byte images, no header.
#pragma once

#include <string_view>

namespace quintrel {

// Writes Teams slots 1..64, 32 bytes each exactly as held, to the first 18
// characters of stem + ".dat", as ReplaceFileContents does (links followed,
// permissions kept, atomic unless written in place). ok is true only once the
// file was completely written and closed. On failure the input/output error is
// raised ("Disk full" for a write that stores nothing) and the previous file is
// left as it was (in place: as far as written).
void SaveRoster(std::string_view stem, bool& ok);

// Reads the file stem + ".dat" (opened for reading and writing, so a read-only
// file counts as absent) into Teams from slot 1 on. When it cannot be opened
// (also when it is not a regular file), ok is false and nothing changes. Slots
// past the file's last record keep their content; the result tables are not
// touched; reading ends after 64 records. A name length above 18 is cut to 18.
// An incomplete last record is not stored and raises "Read beyond end of file"
// with the complete records stored.
void LoadRoster(std::string_view stem, bool& ok);

}  // namespace quintrel
