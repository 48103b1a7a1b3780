/*
 * Throws MissingReference for failed dereferences, substituting empty text for a null field.
 */
#include "engine/core/ref.h"

namespace rb {

void throwMissing(const char* typeName, const char* field) {
    (void)typeName;
    throw MissingReference("missing reference", field ? field : "");
}

}  // namespace rb
