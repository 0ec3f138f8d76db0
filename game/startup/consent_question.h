#pragma once
// The ad-consent question asked again after the first run: Yes and No store the answer exactly
// as the consent screen does (storeConsentAnswer) and close the question. The next ad request
// carries the new answer.
#include "engine/core/component.h"

namespace rm {

class ConsentQuestion : public Component {
public:
    /// Button "Yes": stores consent 1 and closes.
    void OnConsentYes();
    /// Button "No": stores consent 0 and closes.
    void OnConsentNo();
};

}  // namespace rm
