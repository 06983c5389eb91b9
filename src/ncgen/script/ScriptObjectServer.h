#pragma once
// The program's side of the script host's objects: the script in its own
// process reaches the post-processing object and the operation objects
// only through the requests served here, on the thread that owns them. The
// program keeps no script engine of its own: a program object's members are
// found through its meta-object, and values are converted to a member's
// declared type as JavaScript converts them (a QVariant parameter takes the
// script's value as it is). A request names an object by number (0: the
// post-processing object; others as they were handed out) and one of its
// members: the class's own properties and invokable methods of a program
// object, the own properties of a plain one (ScriptObject). Anything else
// is answered as absent.
//
//   {"get": id, "name": n}              -> the member
//   {"set": id, "name": n, "value": v}  -> {} or an error
//   {"call": id, "name": n, "args": [v, ...]}
//   {"keys": id}                        -> {"keys": [names]}
// A member comes back as {"kind": "value", ...v}, {"kind": "function"},
// {"kind": "object", "id": id} or {"kind": "none"}; a failure as
// {"error": text}. A value v is {"v": JSON}, {"u": 1} for undefined or
// {"n": "NaN" | "Infinity" | "-Infinity"}.
#include <QJsonObject>
#include <QVariant>

#include <vector>

#include "ncgen/script/ScriptObject.h"

class QObject;

namespace ncgen {

class ScriptObjectServer {
public:
    explicit ScriptObjectServer(QObject& root);

    QJsonObject Serve(const QJsonObject& request);

    // JavaScript's conversions of a script's value (as ScriptObject holds
    // it) to a string, a number and a truth value.
    static QString ToString(const QVariant& value);
    static double ToNumber(const QVariant& value);
    static bool ToBoolean(const QVariant& value);

private:
    struct Entry {
        QObject* program = nullptr;
        ScriptObjectRef plain;
    };
    QJsonObject Member(const QVariant& value);
    QJsonObject Call(QObject& object, const QString& name, const QJsonArray& args);
    int IdOf(const ScriptObjectRef& object);

    std::vector<Entry> objects_;
};

}  // namespace ncgen
