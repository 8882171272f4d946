#pragma once
// Puts a finished file in the place of another in one step, so that a reader
// finds either the old content or the new one, never a mix or nothing.
#include <string>

// The temporary file a save of path is written to before it takes path's
// place: in the same folder, its name path's own with every dot made an
// underscore and ".tmp" added ("c01_01.rpl4_708" gives "c01_01_rpl4_708.tmp").
// The dialogs list saves by their extensions ("*.rpl4_*", "*.stg4_*"), which
// match anywhere in a name: a temporary that kept the target's extension
// would be offered as a save whenever a killed save left it behind.
std::string TemporaryPathFor(const std::string& path);

// Whether path names a file the player has made read-only (on Windows its
// read-only attribute; elsewhere no one may write it). false when there is no
// such file.
bool FileIsReadOnly(const std::string& path);

// Forces from's contents to the disk, then moves it onto to, replacing to when
// it exists; both lie in the same folder. A read-only to is never replaced:
// the player has kept it on purpose, and the rename cannot be trusted to
// refuse (Windows does, Wine does not). true on success; on failure both
// files stay as they were.
bool ReplaceFileWith(const std::string& to, const std::string& from);
