#pragma once

namespace tervix {

class DataFolder;
class SecretBox;

// At every start: the passwords an installer or an earlier installation left in clear (the web
// upload's connection password in the settings, the salon's login to the online service in
// zolmaric.Mdb) are protected where they stand, so none waits in clear for the one window that
// reads it (whose menu entry may be hidden). A value that cannot be read or written is left as it
// is; the window that needs it says so when it is used.
void protectStoredSecrets(DataFolder& folder, const SecretBox& box);

} // namespace tervix
