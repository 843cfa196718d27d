#pragma once

#include "Common/isystemenvironment.h"

namespace Common {

// Removes what interrupted saves left behind: a save writes ".<name>.kestrova-save-XXXXXX" beside the
// file and renames it over the file, so a kill in between leaves the temporary. Only that form, in the
// program's own save directories (the data root, "states" and "history"), only plain files (no
// directories, no symbolic links), and nothing in in-memory mode: a name a person might have chosen
// is never touched. Returns the number of files removed.
int removeStaleSaveTemporaries(ISystemEnvironment& environment);

} // namespace Common
