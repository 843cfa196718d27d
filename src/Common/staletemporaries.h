#pragma once

#include "Common/isystemenvironment.h"

namespace Common {

// Removes what interrupted saves left behind: a save writes "<name>.json.XXXXXX" beside the file
// (six random letters) and renames it over the file, so a kill in between leaves the temporary; a
// rewrite of a year's archive leaves "history/<year>.jsonl.XXXXXX" the same way. Only such names in
// the program's own save directories (the data root and "states" for the first, "history" for the
// second) are touched, only plain files (no directories, no symbolic links), and nothing in
// in-memory mode. Returns the number of files removed.
int removeStaleSaveTemporaries(ISystemEnvironment& environment);

} // namespace Common
