#include "ncgen/script/ScriptObjectServer.h"

#include <QJSEngine>
#include <QJSValueIterator>
#include <QJsonArray>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>

#include <cmath>
#include <limits>

namespace ncgen {

namespace detail_ScriptObjectServer {

QJsonObject Error(const QString& text)
{
    return QJsonObject{{"error", text}};
}

// The class's own members: QObject's (deleteLater, objectName, ...) stay
// out of the script's reach.
QStringList OwnMembers(const QMetaObject& meta)
{
    QStringList names;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        names << QString::fromLatin1(meta.property(i).name());
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QString name = QString::fromLatin1(meta.method(i).name());
        if (!names.contains(name))
            names << name;
    }
    return names;
}

}  // namespace detail_ScriptObjectServer

using namespace detail_ScriptObjectServer;

ScriptObjectServer::ScriptObjectServer(QJSEngine& engine, const QJSValue& root) : engine_(engine)
{
    objects_.push_back(root);
}

bool ScriptObjectServer::Known(const QJSValue& object, const QString& name) const
{
    if (QObject* qobject = object.toQObject())
        return OwnMembers(*qobject->metaObject()).contains(name);
    return object.hasOwnProperty(name);
}

int ScriptObjectServer::IdOf(const QJSValue& object)
{
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i].strictlyEquals(object))
            return static_cast<int>(i);
    objects_.push_back(object);
    return static_cast<int>(objects_.size() - 1);
}

QJsonObject ScriptObjectServer::Encode(const QJSValue& value)
{
    if (value.isUndefined())
        return QJsonObject{{"u", 1}};
    if (value.isNumber() && !std::isfinite(value.toNumber())) {
        const double v = value.toNumber();
        return QJsonObject{{"n", std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity")}};
    }
    if (value.isNull())
        return QJsonObject{{"v", QJsonValue::Null}};
    return QJsonObject{{"v", QJsonValue::fromVariant(value.toVariant())}};
}

QJSValue ScriptObjectServer::Decode(const QJsonObject& value) const
{
    if (value.contains("n")) {
        const QString text = value.value("n").toString();
        if (text == "Infinity")
            return QJSValue(std::numeric_limits<double>::infinity());
        if (text == "-Infinity")
            return QJSValue(-std::numeric_limits<double>::infinity());
        return QJSValue(std::numeric_limits<double>::quiet_NaN());
    }
    if (!value.contains("v"))
        return QJSValue();
    const QJsonValue v = value.value("v");
    switch (v.type()) {
    case QJsonValue::Null: return QJSValue(QJSValue::NullValue);
    case QJsonValue::Bool: return QJSValue(v.toBool());
    case QJsonValue::Double: return QJSValue(v.toDouble());
    case QJsonValue::String: return QJSValue(v.toString());
    case QJsonValue::Array:
    case QJsonValue::Object: return engine_.toScriptValue(v.toVariant());
    case QJsonValue::Undefined: break;
    }
    return QJSValue();
}

QJsonObject ScriptObjectServer::Member(const QJSValue& value)
{
    if (value.isCallable())
        return QJsonObject{{"kind", "function"}};
    if (value.isObject() && !value.isArray())
        return QJsonObject{{"kind", "object"}, {"id", IdOf(value)}};
    QJsonObject member = Encode(value);
    member.insert("kind", "value");
    return member;
}

QJsonObject ScriptObjectServer::Serve(const QJsonObject& request)
{
    const char* const verbs[] = {"get", "set", "call", "keys"};
    QString verb;
    for (const char* v : verbs)
        if (request.contains(v))
            verb = v;
    const int id = request.value(verb).toInt(-1);
    if (verb.isEmpty() || id < 0 || id >= static_cast<int>(objects_.size()))
        return Error("Unknown request");
    const QJSValue object = objects_[static_cast<std::size_t>(id)];
    if (verb == "keys") {
        QJsonArray keys;
        if (QObject* qobject = object.toQObject()) {
            for (const QString& name : OwnMembers(*qobject->metaObject()))
                keys.append(name);
        } else {
            QJSValueIterator it(object);
            while (it.hasNext()) {
                it.next();
                keys.append(it.name());
            }
        }
        return QJsonObject{{"keys", keys}};
    }
    const QString name = request.value("name").toString();
    if (!Known(object, name))
        return verb == "get" ? QJsonObject{{"kind", "none"}} : Error(QString("%1 is not a member").arg(name));
    QJSValue member = object.property(name);
    if (verb == "get")
        return Member(member);
    if (verb == "set") {
        QJSValue target = object;
        target.setProperty(name, Decode(request.value("value").toObject()));
        return engine_.hasError() ? Error(engine_.catchError().toString()) : QJsonObject();
    }
    if (!member.isCallable())
        return Error(QString("%1 is not a function").arg(name));
    QJSValueList args;
    for (const QJsonValue& arg : request.value("args").toArray())
        args << Decode(arg.toObject());
    const QJSValue result = member.callWithInstance(object, args);
    if (result.isError())
        return Error(result.toString());
    return Member(result);
}

}  // namespace ncgen
