#pragma once
#include "data/raw_record.h"

namespace tevra {

// Fields come with this section's codec.
struct OptionData : RawRecord<61> {};

}  // namespace tevra
