#pragma once
#include "data/raw_record.h"

namespace tevra {

// Fields come with this section's codec.
struct BookData : RawRecord<14> {};

}  // namespace tevra
