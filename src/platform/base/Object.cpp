/*
 * Gives the base class a record without a factory and a Serialize that stores nothing.
 */
#include "platform/base/Object.h"

namespace platform {

const ClassInfo Object::classInfo{"CObject", NOT_SERIAL_SCHEMA, nullptr};

void Object::Serialize(Archive&) {}

const ClassInfo& Object::GetClassInfo() const
{
    return classInfo;
}

}  // namespace platform
