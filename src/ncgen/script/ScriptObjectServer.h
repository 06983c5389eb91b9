#pragma once
// The program's side of the script host's objects: the script in its own
// process reaches the post-processing object and the operation objects
// only through the requests served here, on the thread that owns the
// engine they live in. A request names an object by number (0: the
// post-processing object; others as they were handed out) and one of its
// members: the class's own properties and methods of a program object, the
// own properties of a plain one. Anything else is answered as absent.
//
//   {"get": id, "name": n}              -> the member
//   {"set": id, "name": n, "value": v}  -> {} or an error
//   {"call": id, "name": n, "args": [v, ...]}
//   {"keys": id}                        -> {"keys": [names]}
// A member comes back as {"kind": "value", ...v}, {"kind": "function"},
// {"kind": "object", "id": id} or {"kind": "none"}; a failure as
// {"error": text}. A value v is {"v": JSON}, {"u": 1} for undefined or
// {"n": "NaN" | "Infinity" | "-Infinity"}.
#include <QJSValue>
#include <QJsonObject>

#include <vector>

class QJSEngine;

namespace ncgen {

class ScriptObjectServer {
public:
    ScriptObjectServer(QJSEngine& engine, const QJSValue& root);

    QJsonObject Serve(const QJsonObject& request);

private:
    bool Known(const QJSValue& object, const QString& name) const;
    QJsonObject Member(const QJSValue& value);
    QJsonObject Encode(const QJSValue& value);
    QJSValue Decode(const QJsonObject& value) const;
    int IdOf(const QJSValue& object);

    QJSEngine& engine_;
    std::vector<QJSValue> objects_;
};

}  // namespace ncgen
