#pragma once
// The tool database password as a setting: the built-in value is only the
// default, and the profile copies are kept shifted, never in the clear.
#include <string>

namespace platform {

// The tool database password: the profile copy ("Config" / "PWD", shifted)
// when there is one, else the configured default (DefaultDatabasePassword).
void GetDatabasePassword(std::string& password);
// The default password: profile "Config" / "Default PWD" (shifted) when set,
// else the one the databases were shipped with.
std::string DefaultDatabasePassword();
// The password of a new installation, which its documentation names so that
// a user can get in and then change it (never the one now in use).
std::string ShippedDatabasePassword();
// The shift of the profile copies of passwords (the document's password
// command stores with it).
int DatabasePasswordShift();

}  // namespace platform
