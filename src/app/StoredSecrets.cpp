#include "app/StoredSecrets.h"

#include "communication/UploadSettings.h"
#include "data/DataError.h"
#include "foundation/OnlineLogin.h"

namespace tervix {

void protectStoredSecrets(DataFolder& folder, const SecretBox& box)
{
    try {
        UploadSettings::load(box); // reading protects a password written in clear
    } catch (const DataError&) {
    }
    try {
        OnlineLogin::protectStoredPassword(folder, box);
    } catch (const DataError&) {
    }
}

} // namespace tervix
