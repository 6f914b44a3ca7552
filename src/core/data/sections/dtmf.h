#pragma once
#include "data/raw_record.h"

namespace tevra {

// Fields come with this section's codec.
struct DTMFData : RawRecord<527> {};

}  // namespace tevra
