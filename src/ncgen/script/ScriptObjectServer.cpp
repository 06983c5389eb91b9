/*
 * Answers the script's get, set, call and keys requests against a table of objects, where an
 * object's number is its position in the table. Serve finds the verb and the entry, then works on
 * a QObject through its meta-object or on a plain ScriptObject directly. Incoming values pass
 * through Decode and, for program objects, ToType; results leave through Member, which enters a
 * plain object into the table when it is first handed out. Entries are not removed, so a number
 * stays valid for the server's lifetime and plain objects in the table stay alive with it.
 */
#include "ncgen/script/ScriptObjectServer.h"

#include <QJsonArray>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>

#include <cctype>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <locale.h>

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
        // Overloads share a name, as do the extra entries the meta-object holds for default
        // arguments; the script sees the name once.
        if (!names.contains(name))
            names << name;
    }
    return names;
}

int OwnProperty(const QMetaObject& meta, const QString& name)
{
    // The lookup covers base classes and gives -1 for a miss. An inherited property such as
    // objectName and a miss both lie below the offset, so both come out as -1.
    const int index = meta.indexOfProperty(name.toLatin1().constData());
    return index >= meta.propertyOffset() ? index : -1;
}

bool IsNull(const QVariant& value)
{
    return value.metaType().id() == QMetaType::Nullptr;
}

bool IsObject(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<ScriptObjectRef>();
}

// As JavaScript writes a number: the shortest digits that read back the
// same, in fixed notation from 1e-7 up to 1e21, else in exponent notation.
QString NumberText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    // Catches -0 as well, which JavaScript writes without its sign.
    if (v == 0.0)
        return QStringLiteral("0");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Large enough: the shortest form needs at most 17 digits, a point and an exponent of three
    // digits.
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::scientific);
    const std::string text(buffer, written.ptr);   // d[.ddd]e[+-]xx
    const std::size_t e = text.find('e');
    std::string digits = text.substr(0, e);
    if (digits.size() > 1)
        digits.erase(1, 1);
    // The value is now k digits with the decimal point after the n-th. 1234.5 is written as
    // 1.2345e+03, so the digits are 12345, k is 5 and n is 4, and the second branch below gives
    // 1234.5.
    const int k = static_cast<int>(digits.size());
    const int n = std::stoi(text.substr(e + 1)) + 1;
    std::string out = v < 0 ? "-" : "";
    // Examples for the branches: 1500 has digits 15 and n 4, so two zeros are appended; 0.00015
    // has n -3, so three zeros follow "0."; 1e21 has n 22 and becomes 1e+21.
    if (k <= n && n <= 21)
        out += digits + std::string(static_cast<std::size_t>(n - k), '0');
    else if (0 < n && n <= 21)
        out += digits.substr(0, static_cast<std::size_t>(n)) + "." + digits.substr(static_cast<std::size_t>(n));
    else if (-6 < n && n <= 0)
        out += "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
    else
        out += digits.substr(0, 1) + (k > 1 ? "." + digits.substr(1) : "") + "e" + (n - 1 >= 0 ? "+" : "-") +
               std::to_string(std::abs(n - 1));
    return QString::fromStdString(out);
}

// As JavaScript reads a string as a number: blank is 0, anything but one
// decimal, hexadecimal, octal or binary literal or Infinity is NaN.
double StringNumber(const QString& given)
{
    const std::string text = given.trimmed().toStdString();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    if (text.empty())
        return 0.0;
    if (text == "Infinity" || text == "+Infinity")
        return std::numeric_limits<double>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    // A bare "0x" is too short for this branch and ends as NaN further down. So does a signed
    // "-0x10", since the sign keeps it out of here.
    if (text.size() > 2 && text[0] == '0') {
        // Setting bit 0x20 turns an upper-case letter into lower case, so "0X1F" is read like
        // "0x1f": 1, then 1 * 16 + 15 = 31.
        const char prefix = static_cast<char>(text[1] | 0x20);
        const int base = prefix == 'x' ? 16 : prefix == 'o' ? 8 : prefix == 'b' ? 2 : 0;
        if (base != 0) {
            double value = 0.0;
            for (std::size_t i = 2; i < text.size(); ++i) {
                const char c = static_cast<char>(text[i] | 0x20);
                // 99 is above each base, so a character that is no digit fails the same test as a
                // digit too large for the base, such as 8 in "0o8".
                const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : 99;
                if (digit >= base)
                    return nan;
                value = value * base + digit;
            }
            return value;
        }
    }
    // Sign, digits with at most one point and at least one digit, exponent.
    std::size_t at = text[0] == '+' || text[0] == '-' ? 1 : 0;
    std::size_t digits = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        ++at, ++digits;
    if (at < text.size() && text[at] == '.')
        for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));)
            ++at, ++digits;
    // Both ".5" and "5." have a digit and pass; "." or a lone sign does not.
    if (digits == 0)
        return nan;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        std::size_t exponentDigits = 0;
        while (exponent < text.size() && std::isdigit(static_cast<unsigned char>(text[exponent])))
            ++exponent, ++exponentDigits;
        // An exponent sign needs digits after it: "1e" and "1e+" are NaN.
        if (exponentDigits == 0)
            return nan;
        at = exponent;
    }
    // Something is left over, as in "12px" or "1 2".
    if (at != text.size())
        return nan;
    // Whatever the user's locale: overflow gives Infinity, underflow 0.
    static const locale_t c = ::newlocale(LC_NUMERIC_MASK, "C", nullptr);
    // The checks above are needed because strtod_l by itself would also take "inf" and "nan", and
    // would read "12px" as 12.
    return ::strtod_l(text.c_str(), nullptr, c);
}

// Gives JSON the text JavaScript's join gives array items: null becomes empty here, although
// ToString writes a null on its own as "null". The array [1,[2,3],null] gives "1,2,3,".
QString JsonText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined: return QString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: return NumberText(value.toDouble());
    case QJsonValue::String: return value.toString();
    case QJsonValue::Object: return QStringLiteral("[object Object]");
    case QJsonValue::Array: {
        QStringList items;
        for (const QJsonValue& item : value.toArray())
            items << JsonText(item);
        return items.join(',');
    }
    }
    return QString();
}

// A value for a parameter or property of the type given; false for a type
// no script value converts to.
bool ToType(const QVariant& value, QMetaType type, QVariant& out)
{
    switch (type.id()) {
    case QMetaType::QVariant: out = value; return true;
    case QMetaType::QString:
        // Undefined and null reach a string parameter as a null QString, not as the words
        // "undefined" and "null".
        out = !value.isValid() || IsNull(value) ? QString() : ScriptObjectServer::ToString(value);
        return true;
    case QMetaType::Double: out = ScriptObjectServer::ToNumber(value); return true;
    case QMetaType::Bool: out = ScriptObjectServer::ToBoolean(value); return true;
    case QMetaType::Int: {
        const double v = ScriptObjectServer::ToNumber(value);
        // Wraps modulo 2^32 as JavaScript does, because casting an out-of-range double straight to
        // int is undefined. 4294967297 gives 1; -1 becomes 4294967295 and is -1 again as an int;
        // 2.9 gives 2. NaN and the infinities give 0.
        double wrapped = std::isfinite(v) ? std::fmod(std::trunc(v), 4294967296.0) : 0.0;
        if (wrapped < 0.0)
            wrapped += 4294967296.0;
        out = static_cast<int>(static_cast<std::uint32_t>(wrapped));
        return true;
    }
    default: return false;
    }
}

QJsonObject Encode(const QVariant& value)
{
    if (!value.isValid())
        return QJsonObject{{"u", 1}};
    if (IsNull(value))
        return QJsonObject{{"v", QJsonValue::Null}};
    // JSON has no NaN or infinity, and Qt would turn them into null, so they travel as text under
    // "n".
    if (value.metaType().id() == QMetaType::Double && !std::isfinite(value.toDouble())) {
        const double v = value.toDouble();
        return QJsonObject{{"n", std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity")}};
    }
    return QJsonObject{{"v", QJsonValue::fromVariant(value)}};
}

QVariant Decode(const QJsonObject& value)
{
    if (value.contains("n")) {
        const QString text = value.value("n").toString();
        if (text == "Infinity")
            return std::numeric_limits<double>::infinity();
        if (text == "-Infinity")
            return -std::numeric_limits<double>::infinity();
        // Text under "n" that names neither infinity is taken as NaN.
        return std::numeric_limits<double>::quiet_NaN();
    }
    // Covers {"u": 1} and also the empty object that a missing value or argument turns into.
    if (!value.contains("v"))
        return QVariant();
    return ScriptObject::FromJson(value.value("v"));
}

}  // namespace detail_ScriptObjectServer

using namespace detail_ScriptObjectServer;

ScriptObjectServer::ScriptObjectServer(QObject& root)
{
    // The root gets number 0. It is held by address only, so it must outlive the server.
    objects_.push_back(Entry{&root, nullptr});
}

QString ScriptObjectServer::ToString(const QVariant& value)
{
    if (!value.isValid())
        return QStringLiteral("undefined");
    if (IsNull(value))
        return QStringLiteral("null");
    if (IsObject(value))
        return QStringLiteral("[object Object]");
    switch (value.metaType().id()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double: return NumberText(value.toDouble());
    case QMetaType::QJsonArray: return JsonText(value.toJsonArray());
    default: return value.toString();
    }
}

double ScriptObjectServer::ToNumber(const QVariant& value)
{
    if (!value.isValid() || IsObject(value))
        return std::numeric_limits<double>::quiet_NaN();
    if (IsNull(value))
        return 0.0;
    switch (value.metaType().id()) {
    case QMetaType::Bool: return value.toBool() ? 1.0 : 0.0;
    case QMetaType::Double: return value.toDouble();
    // Strings, and arrays by way of their text: [] gives "" and so 0, [7] gives 7, and [1,2] gives
    // "1,2" and so NaN.
    default: return StringNumber(ToString(value));
    }
}

bool ScriptObjectServer::ToBoolean(const QVariant& value)
{
    if (!value.isValid() || IsNull(value))
        return false;
    switch (value.metaType().id()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Double: {
        const double v = value.toDouble();
        return v != 0.0 && !std::isnan(v);
    }
    // Only the empty string is false; "0" and "false" are true.
    case QMetaType::QString: return !value.toString().isEmpty();
    default: return true;   // objects and arrays
    }
}

int ScriptObjectServer::IdOf(const ScriptObjectRef& object)
{
    // Compares by address, not by content, so an object handed out again gets its earlier number
    // and the script can see that it is the same one.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i].plain == object)
            return static_cast<int>(i);
    objects_.push_back(Entry{nullptr, object});
    return static_cast<int>(objects_.size() - 1);
}

QJsonObject ScriptObjectServer::Member(const QVariant& value)
{
    if (IsObject(value)) {
        const ScriptObjectRef object = value.value<ScriptObjectRef>();
        // A null reference is answered as null and must not reach IdOf, where it would match entry
        // 0, whose plain pointer is empty.
        if (object)
            return QJsonObject{{"kind", "object"}, {"id", IdOf(object)}};
        return QJsonObject{{"kind", "value"}, {"v", QJsonValue::Null}};
    }
    QJsonObject member = Encode(value);
    member.insert("kind", "value");
    return member;
}

// The own method of that name whose parameters the arguments fill best: the
// most parameters that are all given (a default argument is an overload of
// fewer parameters); arguments beyond them are left out, as JavaScript does.
QJsonObject ScriptObjectServer::Call(QObject& object, const QString& name, const QJsonArray& args)
{
    const QMetaObject& meta = *object.metaObject();
    const QByteArray wanted = name.toLatin1();
    QMetaMethod chosen;
    bool found = false;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.name() != wanted || method.parameterCount() > args.size())
            continue;
        // Only the number of parameters decides, not their types, and among equal counts the first
        // declared stays. With overloads of one and two parameters, three arguments choose the
        // second and one argument the first.
        if (!chosen.isValid() || method.parameterCount() > chosen.parameterCount())
            chosen = method;
        found = true;
    }
    // Serve has already checked that the name is a method, so nothing found means that its
    // overloads all want more arguments than were sent.
    if (!found)
        return Error(QStringLiteral("Error: Insufficient arguments"));
    const int count = chosen.parameterCount();
    std::vector<QVariant> values(static_cast<std::size_t>(count));
    // The layout metacall expects: slot 0 for the return value, then one pointer for each
    // argument. The values vector gets its full size beforehand, as growing it would leave these
    // pointers dangling.
    std::vector<void*> argv(static_cast<std::size_t>(count) + 1, nullptr);
    for (int i = 0; i < count; ++i) {
        const QMetaType type = chosen.parameterMetaType(i);
        QVariant& slot = values[static_cast<std::size_t>(i)];
        if (!ToType(Decode(args.at(i).toObject()), type, slot))
            return Error(QString("%1 has a parameter of type %2 that no script value gives")
                             .arg(name, QString::fromLatin1(type.name())));
        // A QVariant parameter needs the address of the QVariant itself; other types need the
        // address of the value held inside it.
        argv[static_cast<std::size_t>(i) + 1] = type.id() == QMetaType::QVariant ? static_cast<void*>(&slot)
                                                                                : slot.data();
    }
    const QMetaType returnType = chosen.returnMetaType();
    const bool returns = returnType.id() != QMetaType::Void && returnType.id() != QMetaType::UnknownType;
    QVariant result;
    // The result is built with the return type first, so the method has a live value to assign to.
    // For a void method slot 0 stays null and the invalid result reaches the script as undefined.
    if (returns && returnType.id() != QMetaType::QVariant) {
        result = QVariant(returnType);
        argv[0] = result.data();
    } else if (returns) {
        argv[0] = &result;
    }
    // A direct call on this thread, so the result is filled in when it returns.
    QMetaObject::metacall(&object, QMetaObject::InvokeMetaMethod, chosen.methodIndex(), argv.data());
    return Member(result);
}

QJsonObject ScriptObjectServer::Serve(const QJsonObject& request)
{
    const char* const verbs[] = {"get", "set", "call", "keys"};
    QString verb;
    // Should a request carry several verbs, the last one in the list above wins.
    for (const char* v : verbs)
        if (request.contains(v))
            verb = v;
    // A missing or non-integer number becomes -1 and is refused below, before the table is
    // indexed.
    const int id = request.value(verb).toInt(-1);
    if (verb.isEmpty() || id < 0 || id >= static_cast<int>(objects_.size()))
        return Error("Unknown request");
    // A copy, not a reference: handing out a new object appends to the table and may move its
    // entries. The copy also keeps a plain object alive during the request.
    const Entry entry = objects_[static_cast<std::size_t>(id)];
    if (verb == "keys") {
        const QStringList names = entry.program != nullptr ? OwnMembers(*entry.program->metaObject())
                                                           : entry.plain->Keys();
        return QJsonObject{{"keys", QJsonArray::fromStringList(names)}};
    }
    const QString name = request.value("name").toString();
    const bool known = entry.program != nullptr ? OwnMembers(*entry.program->metaObject()).contains(name)
                                                : entry.plain->Has(name);
    // Reading an unknown name is no error, as in JavaScript, but setting or calling one is. For a
    // plain object this means that set replaces properties it already has.
    if (!known)
        return verb == "get" ? QJsonObject{{"kind", "none"}} : Error(QString("%1 is not a member").arg(name));
    const QVariant value = Decode(request.value("value").toObject());
    // An entry has either a program object or a plain one, so past this block the program pointer
    // is set.
    if (entry.plain) {
        if (verb == "get")
            return Member(entry.plain->Get(name));
        if (verb == "set") {
            // Stored without conversion, since a plain object's properties have no declared type.
            // An object value arrives as a new ScriptObject and gets its number when it is first
            // read back.
            entry.plain->Set(name, value);
            return QJsonObject();
        }
        return Error(QString("%1 is not a function").arg(name));
    }
    QObject& object = *entry.program;
    const int property = OwnProperty(*object.metaObject(), name);
    if (verb == "call") {
        if (property >= 0)
            return Error(QString("%1 is not a function").arg(name));
        return Call(object, name, request.value("args").toArray());
    }
    // The name is a known member but no property, so it is a method: get only reports its kind,
    // and the script runs it with a call request.
    if (property < 0)
        return verb == "get" ? QJsonObject{{"kind", "function"}}
                             : Error(QString("Cannot assign to method %1").arg(name));
    const QMetaProperty meta = object.metaObject()->property(property);
    if (verb == "get")
        return Member(meta.read(&object));
    QVariant converted;
    // Conversion is tried only for a writable property; a type that ToType does not cover ends in
    // the same error, with the property unchanged.
    if (!meta.isWritable() || !ToType(value, meta.metaType(), converted))
        return Error(QString("Cannot assign to read-only property \"%1\"").arg(name));
    meta.write(&object, converted);
    return QJsonObject();
}

}  // namespace ncgen
