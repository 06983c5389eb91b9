#pragma once
// Modify object: the pick, then the modifier of the object's class, with
// the windows the command asks for.
class CommandRegistry;

// The view's side of Modify object: the kind of object being modified,
// which decides how the view follows the cursor (a service of the context).
class CModifyObjectView {
public:
    virtual ~CModifyObjectView() = default;
    virtual void SetModifiedType(int entityType) = 0;
    virtual int ModifiedType() const = 0;
};

namespace modifyobjectui {

void RegisterModifyObjectCommand(CommandRegistry& registry);

}  // namespace modifyobjectui
