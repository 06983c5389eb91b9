/*
 * Sends JSON requests straight to the object server, with no script process in between, and
 * compares the answers as text; a second test checks how values become text, number and truth.
 * Served stacks a job, a host without a machine, the post-processing object and the server, and
 * Ask passes one request through them. Object 0 is the post-processing object, and objects handed
 * out get the next free id. Later requests use ids and values that earlier ones created, so the
 * order of the request table matters.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <limits>

#include "ncgen/GeneratorFixture.h"
#include "ncgen/script/CPostProcessObject.h"
#include "ncgen/script/ScriptHost.h"
#include "ncgen/script/ScriptLists.h"
#include "ncgen/script/ScriptObjectServer.h"

namespace ncgentest {

namespace detail_ScriptObjectServer_test {

class NoMachineHost : public ncgen::ScriptHost {
public:
    explicit NoMachineHost(GeneratorJob& job) : job_(job) {}
    void RunOnUiThread(const std::function<void()>& f) override { f(); }
    COperationList* Operations() override { return &job_.list; }
    ncgen::CPostProcessor* Post() override { return &job_.post; }
    ncgen::CNCProgramGenerator& Generator() override { return job_.generator; }
    // Makes the generating members answer false, as the GenerateNCrogram request expects, so these
    // tests write no program.
    bool HasMachine() override { return false; }
    int RunGeneration(bool) override { return 1; }

private:
    GeneratorJob& job_;
};

// The post-processing object of a test job behind a server, as a script
// run has it; requests are written as JSON text.
struct Served {
    Served() : host(job), object(host, ncgen::MakeOperationObjects()), server(object) {}
    // The requests store block formats in the shared lists. Clearing them in the destructor also
    // covers a test that an ASSERT leaves early.
    ~Served() { ncgen::ScriptLists::Instance().Clear(); }
    std::string Ask(const char* request)
    {
        // Text that is not a JSON object turns into an empty object here, so a mistyped request
        // reaches the server as an empty one instead of failing at this line.
        const QJsonObject answer = server.Serve(QJsonDocument::fromJson(request).object());
        // QJsonObject keeps its keys sorted, so an answer has one fixed spelling, with "id" before
        // "kind", and can be compared as a string.
        return QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString();
    }
    // Members are built in the order of declaration, and each of the next three is constructed
    // from the one before it. Another order would pass on an object that does not exist yet.
    GeneratorJob job;
    NoMachineHost host;
    ncgen::CPostProcessObject object;
    ncgen::ScriptObjectServer server;
};

QVariant Array(const char* json)
{
    return QVariant(QJsonDocument::fromJson(json).array());
}

}  // namespace detail_ScriptObjectServer_test

using namespace detail_ScriptObjectServer_test;

// The program serves its objects without a script engine: members, objects
// handed out and values a script stores behave as the script sees them.
TEST(ScriptObjectServer, ServesMembersObjectsAndStoredValues)
{
    Served s;
    // In a value, "v" carries plain JSON, "n" a number that JSON cannot write, such as -Infinity,
    // and "u" marks undefined. DrillObject gets id 1 and BoreObject id 2, and asking for the drill
    // again gives 1. The stored object becomes 3 when it is read back, and its inner object b
    // becomes 4, while the array a is returned as a plain value. Id 9 was never handed out, so a
    // call on it is an unknown request.
    const struct {
        const char* request;
        const char* answer;
    } cases[] = {
        {R"({"get":0,"name":"GetToolCount"})", R"({"kind":"function"})"},
        {R"({"get":0,"name":"ProgramGenerationByOperation"})", R"({"kind":"value","v":false})"},
        {R"({"get":0,"name":"deleteLater"})", R"({"kind":"none"})"},
        {R"({"call":0,"name":"ProgramGenerationByOperation","args":[]})",
         R"({"error":"ProgramGenerationByOperation is not a function"})"},
        // The same object each time it is handed out.
        {R"({"call":0,"name":"DrillObject","args":[]})", R"({"id":1,"kind":"object"})"},
        {R"({"call":0,"name":"BoreObject","args":[]})", R"({"id":2,"kind":"object"})"},
        {R"({"call":0,"name":"DrillObject","args":[{"v":5}]})", R"({"id":1,"kind":"object"})"},
        {R"({"get":1,"name":"HoleDepth"})", R"({"kind":"value","v":0})"},
        {R"({"get":1,"name":"NoSuchDepth"})", R"({"kind":"none"})"},
        {R"({"set":1,"name":"NoSuchDepth","value":{"v":1}})", R"({"error":"NoSuchDepth is not a member"})"},
        {R"({"set":1,"name":"HoleDepth","value":{"n":"-Infinity"}})", "{}"},
        {R"({"get":1,"name":"HoleDepth"})", R"({"kind":"value","n":"-Infinity"})"},
        {R"({"set":1,"name":"HoleDepth","value":{"u":1}})", "{}"},
        {R"({"get":1,"name":"HoleDepth"})", R"({"kind":"value","u":1})"},
        // An object stored in a property is an object of its own.
        {R"({"set":1,"name":"HoleDepth","value":{"v":{"a":[1,"x",null],"b":{"c":true}}}})", "{}"},
        {R"({"get":1,"name":"HoleDepth"})", R"({"id":3,"kind":"object"})"},
        {R"({"keys":3})", R"({"keys":["a","b"]})"},
        {R"({"get":3,"name":"a"})", R"({"kind":"value","v":[1,"x",null]})"},
        {R"({"get":3,"name":"b"})", R"({"id":4,"kind":"object"})"},
        {R"({"call":3,"name":"a","args":[]})", R"({"error":"a is not a function"})"},
        // Values convert to the parameter's type as in JavaScript; a
        // parameter with a default may be left out, others not.
        {R"({"call":0,"name":"AddBlockFormat","args":[{"v":"F"},{"v":1.5e-7}]})", R"({"kind":"value","v":true})"},
        {R"({"call":0,"name":"AddBlockFormat","args":[{"v":"F"},{"v":"again"}]})", R"({"kind":"value","v":false})"},
        {R"({"call":0,"name":"AddBlockFormat","args":[{"v":"G"}]})", R"({"error":"Error: Insufficient arguments"})"},
        {R"({"call":0,"name":"GenerateNCrogram","args":[]})", R"({"kind":"value","v":false})"},
        {R"({"call":0,"name":"SelectTool","args":[]})", R"({"kind":"value","u":1})"},
        {R"({"call":0,"name":"GetOperationType","args":[{"v":"0"}]})", R"({"kind":"value","v":"0"})"},
        {R"({"set":0,"name":"GetToolCount","value":{"v":1}})", R"({"error":"Cannot assign to method GetToolCount"})"},
        {R"({"call":9,"name":"GetToolCount","args":[]})", R"({"error":"Unknown request"})"},
    };
    // One server takes all the requests in turn, so ids, the value of HoleDepth and the stored
    // formats carry over from row to row. Inserting a row that hands out an object shifts the ids
    // after it.
    for (const auto& c : cases)
        EXPECT_EQ(s.Ask(c.request), c.answer) << c.request;
    std::string text;
    // The number 1.5e-7 was stored in the spelling JavaScript gives it, and the second
    // AddBlockFormat for F, which answered false, did not replace it with 'again'.
    ASSERT_TRUE(ncgen::ScriptLists::Instance().FindBlockFormat("F", text));
    EXPECT_EQ(text, "1.5e-7");
    // The list holds further members, so the names are searched for one by one. deleteLater, which
    // Qt gives every QObject, must be absent here just as the get request for it answers none.
    const std::string keys = s.Ask(R"({"keys":0})");
    EXPECT_NE(keys.find("\"GetToolCount\""), std::string::npos) << keys;
    EXPECT_NE(keys.find("\"ProgramGenerationByOperation\""), std::string::npos) << keys;
    EXPECT_EQ(keys.find("deleteLater"), std::string::npos) << keys;
}

TEST(ScriptObjectServer, ConvertsValuesAsJavaScriptDoes)
{
    using Server = ncgen::ScriptObjectServer;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Text and number follow separate rules. Numbers switch to an exponent at 1e21 and below
    // 0.000001, so 1e-7 keeps its exponent. Strings may have blanks around them or be hexadecimal,
    // 1e400 overflows to infinity, and "inf" or "1,5" give NaN. Arrays go through their joined
    // text: [5] becomes "5" and then 5, and a null inside leaves an empty place. Truth ignores the
    // content of objects and non-empty strings, so "0" and [] are true although their number is 0.
    const struct {
        QVariant value;
        const char* text;
        double number;
        bool truth;
    } cases[] = {
        {QVariant(), "undefined", nan, false},
        {QVariant::fromValue(nullptr), "null", 0.0, false},
        {QVariant(true), "true", 1.0, true},
        {QVariant(0.0), "0", 0.0, false},
        {QVariant(-0.0), "0", -0.0, false},
        {QVariant(0.1), "0.1", 0.1, true},
        {QVariant(-1.5), "-1.5", -1.5, true},
        {QVariant(123456789012.0), "123456789012", 123456789012.0, true},
        {QVariant(1e21), "1e+21", 1e21, true},
        {QVariant(1e-7), "1e-7", 1e-7, true},
        {QVariant(0.000001), "0.000001", 0.000001, true},
        {QVariant(1.0 / 3.0), "0.3333333333333333", 1.0 / 3.0, true},
        {QVariant(nan), "NaN", nan, false},
        {QVariant(-inf), "-Infinity", -inf, true},
        {QVariant(QString()), "", 0.0, false},
        {QVariant(QString(" 12\n")), " 12\n", 12.0, true},
        {QVariant(QString("0x1F")), "0x1F", 31.0, true},
        {QVariant(QString("-1.5e3")), "-1.5e3", -1500.0, true},
        {QVariant(QString(".5")), ".5", 0.5, true},
        {QVariant(QString("1e400")), "1e400", inf, true},
        {QVariant(QString("1,5")), "1,5", nan, true},
        {QVariant(QString("inf")), "inf", nan, true},
        {QVariant(QString("12px")), "12px", nan, true},
        {QVariant(QString("-Infinity")), "-Infinity", -inf, true},
        {QVariant(QString("0")), "0", 0.0, true},
        {Array("[]"), "", 0.0, true},
        {Array("[5]"), "5", 5.0, true},
        {Array("[1,[2,3],null,{}]"), "1,2,3,,[object Object]", nan, true},
        {ncgen::ScriptObject::FromJson(QJsonObject{{"a", 1}}), "[object Object]", nan, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Server::ToString(c.value).toStdString(), c.text);
        const double number = Server::ToNumber(c.value);
        // NaN is unequal to itself, so it needs a check of its own. In the other branch 0.0 and
        // -0.0 compare equal, so the sign of a zero is not told apart.
        if (std::isnan(c.number))
            EXPECT_TRUE(std::isnan(number)) << number;
        else
            EXPECT_EQ(number, c.number);
        EXPECT_EQ(Server::ToBoolean(c.value), c.truth);
    }
}

}  // namespace ncgentest
