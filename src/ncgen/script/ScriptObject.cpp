/*
 * Holds an object's properties as a list of name and value pairs searched from the front, and
 * builds such objects out of JSON. Set keeps names unique by replacing in place, so a replaced
 * property keeps its position in Keys. FromJson calls itself for nested objects and stores their
 * members through Set.
 */
#include "ncgen/script/ScriptObject.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace ncgen {

bool ScriptObject::Has(const QString& name) const
{
    for (const auto& property : properties_)
        if (property.first == name)
            return true;
    return false;
}

QVariant ScriptObject::Get(const QString& name) const
{
    // A property that holds undefined gives the same invalid result as a missing one; Has tells
    // them apart.
    for (const auto& property : properties_)
        if (property.first == name)
            return property.second;
    return QVariant();
}

void ScriptObject::Set(const QString& name, const QVariant& value)
{
    for (auto& property : properties_)
        if (property.first == name) {
            property.second = value;
            return;
        }
    properties_.emplace_back(name, value);
}

QStringList ScriptObject::Keys() const
{
    QStringList keys;
    for (const auto& property : properties_)
        keys << property.first;
    return keys;
}

QVariant ScriptObject::FromJson(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null: return QVariant::fromValue(nullptr);
    case QJsonValue::Bool: return QVariant(value.toBool());
    // Integers too: a script's numbers are doubles.
    case QJsonValue::Double: return QVariant(value.toDouble());
    case QJsonValue::String: return QVariant(value.toString());
    case QJsonValue::Array: return QVariant(value.toArray());
    case QJsonValue::Object: {
        // Made anew on each conversion, so converting the same JSON twice gives two distinct
        // objects.
        auto object = std::make_shared<ScriptObject>();
        const QJsonObject members = value.toObject();
        // QJsonObject iterates in key order, so members sent as b, a are added as a, b.
        for (auto it = members.begin(); it != members.end(); ++it)
            object->Set(it.key(), FromJson(it.value()));
        return QVariant::fromValue(object);
    }
    case QJsonValue::Undefined: break;
    }
    return QVariant();
}

}  // namespace ncgen
