#pragma once
#include "data/raw_record.h"

namespace tevra {

// Fields come with this section's codec.
struct AlertData : RawRecord<12> {};

}  // namespace tevra
