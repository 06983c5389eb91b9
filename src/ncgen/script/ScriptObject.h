#pragma once
// A plain object of a script run (the operation objects, and objects a
// script stores in their properties): named values, its own properties
// only, in the order they were added. A value is a QVariant: invalid for
// undefined, std::nullptr_t for null, bool, double, QString, a QJsonArray
// for an array, or a ScriptObjectRef for an object; the same object keeps
// its identity however often it is handed out.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

class QJsonValue;

namespace ncgen {

class ScriptObject;
using ScriptObjectRef = std::shared_ptr<ScriptObject>;

class ScriptObject {
public:
    bool Has(const QString& name) const;
    // Invalid (undefined) when there is no such property.
    QVariant Get(const QString& name) const;
    // Adds the property or replaces its value.
    void Set(const QString& name, const QVariant& value);
    QStringList Keys() const;

    // A JSON value as a script holds it: objects (also within objects)
    // become plain objects of their own; arrays stay JSON.
    static QVariant FromJson(const QJsonValue& value);

private:
    std::vector<std::pair<QString, QVariant>> properties_;
};

}  // namespace ncgen

Q_DECLARE_METATYPE(ncgen::ScriptObjectRef)
