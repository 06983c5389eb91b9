// The script host program: runs one script in a process of its own, under
// an address-space limit, so a script that takes memory without end is
// stopped where it takes it and the program that started it goes on. Its
// standard input and output are one end of a socket to the program, which
// sends the script first:
//   {"path": file name, "source": text, "memoryMB": limit, 0 for none}
// The script's "PostProceesObject" (also Document.PostProceesObject) and
// the objects it hands out stand in for the program's objects: each use of
// a member is a request the program serves (ScriptObjectServer). At the end
// the host sends {"end": error text, "" when none} and exits with 0.
#include <QCoreApplication>
#include <QJSEngine>
#include <QJsonDocument>
#include <QObject>
#include <QString>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "ncgen/script/ScriptChannel.h"

namespace detail_ScriptHostMain {

// The script's globals over the program's objects. Each object is a proxy
// whose members are asked for when used, so what the program changes
// (an operation object's properties after GetOperationType) is what the
// script reads; the same object always gives the same proxy.
const char* const kPrelude = R"JS(
(function (global, host) {
    var proxies = {};
    function ask(message) { return JSON.parse(host.request(JSON.stringify(message))); }
    function encode(v) {
        if (v === undefined || typeof v === 'function') return {u: 1};
        if (typeof v === 'number' && !isFinite(v)) return {n: String(v)};
        return {v: v};
    }
    function decode(r) {
        if ('n' in r) return Number(r.n);
        if ('u' in r) return undefined;
        return r.v;
    }
    function check(r) {
        if ('error' in r) throw new Error(r.error);
        return r;
    }
    function member(r, id, name) {
        check(r);
        if (r.kind === 'object') return wrap(r.id);
        if (r.kind === 'function')
            return function () {
                var args = [];
                for (var i = 0; i < arguments.length; ++i) args.push(encode(arguments[i]));
                return member(ask({call: id, name: name, args: args}), id, name);
            };
        return decode(r);
    }
    function wrap(id) {
        if (proxies[id] !== undefined) return proxies[id];
        var proxy = new Proxy({}, {
            get: function (target, name) {
                if (typeof name !== 'string') return Reflect.get(target, name);
                var r = ask({get: id, name: name});
                return r.kind === 'none' ? Reflect.get(target, name) : member(r, id, name);
            },
            set: function (target, name, value) {
                if (typeof name !== 'string') return false;
                check(ask({set: id, name: name, value: encode(value)}));
                return true;
            },
            has: function (target, name) {
                return typeof name === 'string' && ask({get: id, name: name}).kind !== 'none';
            },
            ownKeys: function () { return check(ask({keys: id})).keys; },
            getOwnPropertyDescriptor: function (target, name) {
                if (typeof name !== 'string') return undefined;
                var r = ask({get: id, name: name});
                if (r.kind === 'none') return undefined;
                return {value: member(r, id, name), writable: true, enumerable: true, configurable: true};
            }
        });
        proxies[id] = proxy;
        return proxy;
    }
    var post = wrap(0);
    global.PostProceesObject = post;
    global.Document = {PostProceesObject: post};
})(this, __tavoScriptHost);
delete this.__tavoScriptHost;
)JS";

ncgen::ScriptChannel& Channel()
{
    static ncgen::ScriptChannel channel(0);
    return channel;
}

// Sends the script's requests to the program and waits for each answer.
class Bridge : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE QString request(const QString& text)
    {
        QJsonObject answer;
        const QJsonDocument message = QJsonDocument::fromJson(text.toUtf8());
        if (!Channel().Send(message.object()) || !Channel().Receive(answer))
            std::_Exit(ncgen::ScriptHostExit::kConnectionLost);
        return QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    }
};

[[noreturn]] void OutOfMemory()
{
    static const char text[] = "The script host ran out of memory.\n";
    (void)!::write(2, text, sizeof text - 1);
    std::_Exit(ncgen::ScriptHostExit::kOutOfMemory);
}

// What the host's address space may grow to: what it has now, with the
// engine made, and the script's limit beyond it.
void LimitMemory(int megabytes)
{
    if (megabytes <= 0)
        return;
    unsigned long long pages = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr)
        return;
    const int got = std::fscanf(f, "%llu", &pages);
    std::fclose(f);
    if (got != 1)
        return;
    const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) +
                         static_cast<rlim_t>(megabytes) * 1024 * 1024;
    const rlimit value{limit, limit};
    ::setrlimit(RLIMIT_AS, &value);
}

void MessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    const QByteArray text = message.toLocal8Bit() + '\n';
    (void)!::write(2, text.constData(), static_cast<std::size_t>(text.size()));
    // The engine's fatal ends are those of memory it could not have.
    if (type == QtFatalMsg)
        OutOfMemory();
}

}  // namespace detail_ScriptHostMain

int main(int argc, char** argv)
{
    using namespace detail_ScriptHostMain;
    // A script in an endless loop asks for nothing, so it would not notice
    // that the program ended: the host ends with the program.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() == 1)
        return ncgen::ScriptHostExit::kConnectionLost;
    QCoreApplication application(argc, argv);
    std::signal(SIGPIPE, SIG_IGN);
    std::set_new_handler(&OutOfMemory);
    std::set_terminate(&OutOfMemory);
    qInstallMessageHandler(&MessageHandler);
    QJsonObject start;
    if (!Channel().Receive(start))
        return ncgen::ScriptHostExit::kConnectionLost;
    QString error;
    {
        QJSEngine engine;
        Bridge bridge;
        QJSEngine::setObjectOwnership(&bridge, QJSEngine::CppOwnership);
        engine.globalObject().setProperty("__tavoScriptHost", engine.newQObject(&bridge));
        const QJSValue prelude = engine.evaluate(QString::fromLatin1(kPrelude));
        if (prelude.isError())
            error = prelude.toString();
        LimitMemory(start.value("memoryMB").toInt());
        if (error.isEmpty()) {
            const QJSValue result = engine.evaluate(start.value("source").toString(), start.value("path").toString());
            if (result.isError())
                error = result.toString();
        }
    }
    if (!Channel().Send(QJsonObject{{"end", error}}))
        return ncgen::ScriptHostExit::kConnectionLost;
    return 0;
}

#include "ScriptHostMain.moc"
