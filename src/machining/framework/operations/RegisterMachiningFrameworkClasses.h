#pragma once
// Refers to every archive class of the operation base, the operation list
// and the point records, so that a program linking the static library keeps
// their registrations. Returns the number of classes.
int RegisterMachiningFrameworkClasses();
