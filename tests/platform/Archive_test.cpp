/*
 * Checks the archive's byte format against byte lists written out by hand, in both directions, and
 * then its behaviour on damaged input. Small serialisable classes store their fields in Serialize,
 * and the archive puts class and object tags around them. Classes and objects share one numbering
 * from 1, which later tags refer to. A loaded object belongs either to the archive or to the
 * caller that took it with ReadOwnedObject, and g_liveObjects shows whether the TestA objects were
 * deleted. A fault is kept as the archive's status, which the tests compare with the expected
 * cause.
 */
#include "platform/base/Archive.h"
#include "platform/base/Cp1252.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace archive_test {

using Bytes = std::vector<unsigned char>;
using platform::Archive;

// Goes up in TestA's two constructors and down in its destructor; the other classes are not
// counted. Tests expect fixed values, so a test that leaked a TestA would also make later ones
// fail.
int g_liveObjects = 0;

// Two plain classes, as an entity list would hold them.
class TestA : public platform::Object {
    TAVO_DECLARE_SERIAL(TestA)
public:
    TestA() { ++g_liveObjects; }
    explicit TestA(int v) : value(v) { ++g_liveObjects; }
    ~TestA() override { --g_liveObjects; }
    // Both branches must use the same type, as the bytes carry no field tags.
    void Serialize(Archive& ar) override
    {
        if (ar.IsStoring())
            ar << value;
        else
            ar >> value;
    }
    int value = 0;
};
TAVO_IMPLEMENT_SERIAL(TestA, 1)

class TestB : public platform::Object {
    TAVO_DECLARE_SERIAL(TestB)
public:
    void Serialize(Archive& ar) override
    {
        if (ar.IsStoring())
            ar << text;
        else
            ar >> text;
    }
    std::string text;
};
TAVO_IMPLEMENT_SERIAL(TestB, 1)

// Versionable: schema 3 adds a field that schema 2 files lack.
class TestVersioned : public platform::Object {
    TAVO_DECLARE_SERIAL(TestVersioned)
public:
    void Serialize(Archive& ar) override
    {
        if (ar.IsStoring()) {
            ar << first << second;
            return;
        }
        // Asked for while the object is being read; once that is over the archive answers
        // kNoSchema.
        loadedSchema = ar.GetObjectSchema();
        ar >> first;
        if (loadedSchema >= 3)
            ar >> second;
    }
    int first = 0;
    // The tests never store -1, so finding it after a load shows that a schema 2 object left the
    // field alone.
    int second = -1;
    unsigned loadedSchema = 0;
};
// The flag lets the class read other schemas than 3; only the 3 reaches the file.
TAVO_IMPLEMENT_SERIAL(TestVersioned, platform::VERSIONABLE_SCHEMA | 3)

// A node that holds one child object: nests as deep as the file says.
class TestNode : public platform::Object {
    TAVO_DECLARE_SERIAL(TestNode)
public:
    // Each child is read or written from inside its parent's Serialize, so the call depth grows
    // with the nesting depth; a null child ends the chain.
    void Serialize(Archive& ar) override
    {
        if (ar.IsStoring())
            ar.WriteObject(child.get());
        else
            child = ar.ReadOwnedObject<TestNode>();
    }
    std::unique_ptr<TestNode> child;
};
TAVO_IMPLEMENT_SERIAL(TestNode, 1)

void Append(Bytes& b, std::initializer_list<int> values)
{
    // Only the low byte of each value is kept, so wider numbers have to be split by the caller,
    // low byte first.
    for (int v : values)
        b.push_back(static_cast<unsigned char>(v));
}

void AppendText(Bytes& b, const std::string& s)
{
    b.insert(b.end(), s.begin(), s.end());
}

TEST(Archive, NumbersAreLittleEndian)
{
    Archive ar;
    ar << static_cast<unsigned char>(0xAB) << static_cast<short>(-2) << 0x01020304 << 0xA0B0C0D0u
       << 1.5f << 1.5 << true;
    ar.WriteInt64(-2);
    const Bytes expected = {0xAB, 0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xD0, 0xC0, 0xB0, 0xA0,
                            0x00, 0x00, 0xC0, 0x3F, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 1, 0, 0, 0,
                            0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(ar.GetBuffer(), expected);

    Archive in(expected);
    unsigned char b = 0; short s = 0; int i = 0; unsigned u = 0; float f = 0; double d = 0; bool flag = false;
    in >> b >> s >> i >> u >> f >> d >> flag;
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(i, 0x01020304);
    EXPECT_EQ(u, 0xA0B0C0D0u);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, 1.5);
    EXPECT_TRUE(flag);
    EXPECT_EQ(in.ReadInt64(), -2);
    EXPECT_TRUE(in.Ok());
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(in.ReadInt32(), 0);
    EXPECT_EQ(in.GetStatus(), Archive::endOfFile);
}

TEST(Archive, StringLengthPrefixes)
{
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // Up to 254 one byte is enough; 255 to 65533 take FF and two bytes; from 65534 on four bytes
    // follow FF FF FF. 65534 cannot use the two-byte form, because FF FE FF introduces a UTF-16
    // string.
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {65536, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'a');
        Bytes expected = c.prefix;
        AppendText(expected, text);

        Archive out;
        out << text;
        EXPECT_EQ(out.GetBuffer(), expected);

        Archive in(expected);
        EXPECT_EQ(in.ReadString(), text);
        EXPECT_TRUE(in.Ok());
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(Archive, StringsAreWindows1252)
{
    const std::string text = "\xC3\x98 25 \xC2\xB5m \xE2\x82\xAC";  // "Ø 25 µm €"
    Archive out;
    out << text;
    // The length counts the 9 code page bytes, not the 13 of the UTF-8 text.
    const Bytes expected = {9, 0xD8, ' ', '2', '5', ' ', 0xB5, 'm', ' ', 0x80};
    EXPECT_EQ(out.GetBuffer(), expected);
    Archive in(expected);
    EXPECT_EQ(in.ReadString(), text);

    // What the code page lacks becomes '?', also broken UTF-8.
    EXPECT_EQ(platform::Utf8ToCp1252("a\xE4\xB8\xAD" "b\xC3"), "a?b?");
    // Every byte survives a round trip through UTF-8, the five unassigned ones too.
    std::string all;
    // The counter is an int, since an 8-bit char could not reach 256 to end the loop.
    for (int c = 1; c < 256; ++c)
        all += static_cast<char>(c);
    EXPECT_EQ(platform::Utf8ToCp1252(platform::Cp1252ToUtf8(all)), all);
}

TEST(Archive, ReadsTheUtf16StringForm)
{
    // After the FF FE FF mark the 3 counts 16-bit units, not bytes. Each unit is stored low byte
    // first, so AC 20 is U+20AC.
    const Bytes bytes = {0xFF, 0xFE, 0xFF, 0x03, 'h', 0, 0xFC, 0, 0xAC, 0x20};
    Archive in(bytes);
    EXPECT_EQ(in.ReadString(), "h\xC3\xBC\xE2\x82\xAC");  // "hü€"
    EXPECT_TRUE(in.AtEnd());
}

TEST(Archive, CountsUseTheEscapeAbove65534)
{
    Archive out;
    out.WriteCount(3);
    out.WriteCount(0xFFFE);
    out.WriteCount(0xFFFF);
    // FFFE still fits two bytes here, unlike in a string length, as a count has no UTF-16 mark to
    // avoid. FFFF is the escape itself and so needs the four bytes after it.
    const Bytes expected = {3, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
    EXPECT_EQ(out.GetBuffer(), expected);
}

// The fixture list: A(7), B("x"), A(9), the first A again, null.
Bytes ListFixture()
{
    // A new class is FF FF, then schema, name length and name; its first object follows without a
    // tag of its own. A known class is its index with the top bit 8000 set, a known object its
    // plain index, and 0 is null.
    Bytes b;
    Append(b, {5, 0});
    Append(b, {0xFF, 0xFF, 1, 0, 5, 0}); AppendText(b, "TestA");  // class index 1
    Append(b, {7, 0, 0, 0});                                       // object 2
    Append(b, {0xFF, 0xFF, 1, 0, 5, 0}); AppendText(b, "TestB");  // class index 3
    Append(b, {1, 'x'});                                           // object 4
    Append(b, {0x01, 0x80});                                       // class 1, object 5
    Append(b, {9, 0, 0, 0});
    Append(b, {0x02, 0x00});                                       // object 2 again
    Append(b, {0x00, 0x00});                                       // null
    return b;
}

TEST(Archive, ObjectListBytesFollowTheClassAndObjectNumbering)
{
    TestA first(7), second(9);
    TestB label;
    label.text = "x";
    Archive out;
    out.WriteCount(5);
    out << &first << &label << &second << &first;
    out.WriteObject(nullptr);
    ASSERT_TRUE(out.Ok());
    EXPECT_EQ(out.GetBuffer(), ListFixture());
}

TEST(Archive, ObjectListLoadsWithBackReferences)
{
    Archive in(ListFixture());
    ASSERT_EQ(in.ReadCount(), 5u);
    auto a1 = in.ReadOwnedObject<TestA>();
    auto b1 = in.ReadOwnedObject<TestB>();
    auto a2 = in.ReadOwnedObject<TestA>();
    // ReadObject hands out a plain pointer, so a1 stays the only owner of the object.
    platform::Object* again = in.ReadObject();
    platform::Object* null = in.ReadObject();
    ASSERT_TRUE(in.Ok());
    EXPECT_TRUE(in.AtEnd());
    ASSERT_TRUE(a1 && b1 && a2);
    EXPECT_EQ(a1->value, 7);
    EXPECT_EQ(b1->text, "x");
    EXPECT_EQ(a2->value, 9);
    EXPECT_EQ(again, a1.get());
    EXPECT_EQ(null, nullptr);
    EXPECT_STREQ(a1->GetRuntimeClassName(), "TestA");
}

TEST(Archive, OwnedListsRoundTripAndStayUntouchedOnAFault)
{
    std::vector<std::unique_ptr<TestA>> list;
    list.push_back(std::make_unique<TestA>(1));
    list.push_back(std::make_unique<TestA>(2));
    Archive out;
    platform::WriteObjectList(out, list);

    std::vector<std::unique_ptr<TestA>> loaded;
    // An element already in the list shows that loading appends: 1 + 2 gives 3.
    loaded.push_back(std::make_unique<TestA>(0));
    Archive in(out.GetBuffer());
    ASSERT_TRUE(platform::ReadObjectList(in, loaded));
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[2]->value, 2);

    Bytes cut = out.GetBuffer();
    // Takes a byte from the last value, so the first element is still complete when the fault
    // comes. The list must not keep it.
    cut.pop_back();
    Archive damaged(cut);
    EXPECT_FALSE(platform::ReadObjectList(damaged, loaded));
    EXPECT_EQ(loaded.size(), 3u);

    Archive withNull(ListFixture());  // its last element is null
    std::vector<std::unique_ptr<platform::Object>> objects;
    EXPECT_FALSE(platform::ReadObjectList(withNull, objects));
    EXPECT_TRUE(objects.empty());
}

TEST(Archive, AnObjectOwnedTwiceOrOfTheWrongClassFails)
{
    {
        Archive in(ListFixture());
        in.ReadCount();
        auto a1 = in.ReadOwnedObject<TestA>();
        auto b1 = in.ReadOwnedObject<TestB>();
        auto a2 = in.ReadOwnedObject<TestA>();
        EXPECT_EQ(in.ReadOwnedObject<TestA>(), nullptr);  // the first A, a second time
        EXPECT_EQ(in.GetStatus(), Archive::badIndex);
    }
    {
        Archive in(ListFixture());
        in.ReadCount();
        EXPECT_EQ(in.ReadOwnedObject<TestB>(), nullptr);
        EXPECT_EQ(in.GetStatus(), Archive::badClass);
    }
    EXPECT_EQ(g_liveObjects, 0);
}

TEST(Archive, AnObjectReadBeforeIsHandedOverThroughAReferenceToIt)
{
    TestA first(1), second(2), third(3);
    Archive out;
    // Three new objects, then four references to them in another order, with the first one named
    // twice.
    out << &first << &second << &third << &third << &first << &second << &first;
    ASSERT_TRUE(out.Ok());
    {
        Archive in(out.GetBuffer());
        // The elements of a braced list are evaluated left to right, so the array follows the
        // order in the archive. At this point the archive still owns all three; the
        // ReadOwnedObject calls below take them over.
        platform::Object* read[3] = {in.ReadObject(), in.ReadObject(), in.ReadObject()};
        auto c = in.ReadOwnedObject<TestA>();
        auto a = in.ReadOwnedObject<TestA>();
        auto b = in.ReadOwnedObject<TestA>();
        ASSERT_TRUE(in.Ok());
        ASSERT_TRUE(a && b && c);
        EXPECT_EQ(a.get(), read[0]);
        EXPECT_EQ(b.get(), read[1]);
        EXPECT_EQ(c.get(), read[2]);
        EXPECT_EQ(c->value, 3);
        EXPECT_EQ(in.ReadOwnedObject<TestA>(), nullptr);  // the first one, handed over already
        EXPECT_EQ(in.GetStatus(), Archive::badIndex);
    }
    EXPECT_EQ(g_liveObjects, 3);  // the three on this stack
}

TEST(Archive, LargeIndicesUseTheBigTag)
{
    // The class takes index 1, so the last node gets 32767 + 1 = 8000 hex, the first index that
    // collides with the class bit of a two-byte tag.
    const int count = 0x7FFF;  // objects at indices 2 .. 0x8000
    std::vector<std::unique_ptr<TestNode>> nodes;
    Archive out;
    for (int i = 0; i < count; ++i) {
        nodes.push_back(std::make_unique<TestNode>());
        out << nodes.back().get();
    }
    const std::size_t mark = out.GetBuffer().size();
    TestA a(1), b(2);
    out << nodes.back().get() << nodes.front().get() << &a << &b;
    ASSERT_TRUE(out.Ok());
    Bytes tail(out.GetBuffer().begin() + static_cast<std::ptrdiff_t>(mark), out.GetBuffer().end());
    // FF 7F announces a four-byte index. In that form the class bit moves to the top of the 32
    // bits, so class 8001 is written as 80008001, low byte first.
    Bytes expected;
    Append(expected, {0xFF, 0x7F, 0x00, 0x80, 0, 0});       // object 0x8000
    Append(expected, {0x02, 0x00});                         // object 2
    Append(expected, {0xFF, 0xFF, 1, 0, 5, 0}); AppendText(expected, "TestA");  // class 0x8001
    Append(expected, {1, 0, 0, 0});                         // object 0x8002
    Append(expected, {0xFF, 0x7F, 0x01, 0x80, 0x00, 0x80}); // class 0x8001 with the class bit
    Append(expected, {2, 0, 0, 0});
    EXPECT_EQ(tail, expected);

    Archive in(out.GetBuffer());
    std::vector<std::unique_ptr<TestNode>> loaded;
    for (int i = 0; i < count; ++i)
        loaded.push_back(in.ReadOwnedObject<TestNode>());
    EXPECT_EQ(in.ReadObject(), loaded.back().get());
    EXPECT_EQ(in.ReadObject(), loaded.front().get());
    auto la = in.ReadOwnedObject<TestA>();
    auto lb = in.ReadOwnedObject<TestA>();
    ASSERT_TRUE(in.Ok());
    EXPECT_EQ(la->value, 1);
    EXPECT_EQ(lb->value, 2);
}

TEST(Archive, EveryObjectStoredAgainRefersToItsOwnIndex)
{
    // Enough objects for the table of stored objects to grow several times;
    // each is then stored again, last first.
    const int count = 3000;
    std::vector<std::unique_ptr<TestA>> objects;
    Archive out;
    for (int i = 0; i < count; ++i) {
        objects.push_back(std::make_unique<TestA>(i));
        out << objects.back().get();
    }
    const std::size_t mark = out.GetBuffer().size();
    for (int i = count - 1; i >= 0; --i)
        out << objects[static_cast<std::size_t>(i)].get();
    ASSERT_TRUE(out.Ok());
    Bytes expected;
    for (int i = count - 1; i >= 0; --i) {
        // Stays below 7FFF, so two bytes are enough: the last object, i = 2999, has index 3001 =
        // BB9 hex and gives B9 0B.
        const int index = i + 2;   // the class record is 1
        Append(expected, {index & 0xFF, index >> 8});
    }
    EXPECT_EQ(Bytes(out.GetBuffer().begin() + static_cast<std::ptrdiff_t>(mark), out.GetBuffer().end()), expected);
}

Bytes VersionedFixture(int schema, bool withSecond)
{
    // withSecond has to match the schema, since TestVersioned reads its second field from schema 3
    // on. The 13 is the length of the class name.
    Bytes b;
    Append(b, {0xFF, 0xFF, schema, 0, 13, 0});
    AppendText(b, "TestVersioned");
    Append(b, {5, 0, 0, 0});
    if (withSecond)
        Append(b, {6, 0, 0, 0});
    Append(b, {0x01, 0x80, 8, 0, 0, 0});  // a second object of the class
    if (withSecond)
        Append(b, {9, 0, 0, 0});
    return b;
}

TEST(Archive, VersionableSchemaIsStoredWithoutTheFlagAndReadBack)
{
    TestVersioned v;
    v.first = 5;
    v.second = 6;
    TestVersioned w;
    w.first = 8;
    w.second = 9;
    Archive out;
    out << &v << &w;
    EXPECT_EQ(out.GetBuffer(), VersionedFixture(3, true));

    for (int schema : {2, 3}) {
        SCOPED_TRACE(schema);
        // For schema 2 the second field is absent and keeps -1. The second object names its class
        // only by index, so the archive must remember the schema with the class.
        Archive in(VersionedFixture(schema, schema >= 3));
        auto a = in.ReadOwnedObject<TestVersioned>();
        auto b = in.ReadOwnedObject<TestVersioned>();
        ASSERT_TRUE(in.Ok());
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(a->loadedSchema, static_cast<unsigned>(schema));
        EXPECT_EQ(b->loadedSchema, static_cast<unsigned>(schema));  // by class index, too
        EXPECT_EQ(a->second, schema >= 3 ? 6 : -1);
        EXPECT_EQ(b->first, 8);
        EXPECT_EQ(in.GetObjectSchema(), Archive::kNoSchema);
    }
}

TEST(Archive, AFixedSchemaRefusesAnotherOne)
{
    Bytes b;
    Append(b, {0xFF, 0xFF, 2, 0, 5, 0});
    AppendText(b, "TestA");
    Append(b, {7, 0, 0, 0});
    Archive in(b);
    EXPECT_EQ(in.ReadOwnedObject<TestA>(), nullptr);
    EXPECT_EQ(in.GetStatus(), Archive::badSchema);
}

// Reads the fixture list the way a list's Serialize does.
int LoadList(const Bytes& bytes)
{
    // The objects read here remain with the archive, whose destructor deletes them on return; the
    // callers rely on that when they check g_liveObjects.
    Archive in(bytes);
    std::vector<std::unique_ptr<platform::Object>> list;
    for (std::uint32_t n = in.ReadCount(); n > 0; --n) {
        platform::Object* o = in.ReadObject();
        (void)o;
    }
    return in.GetStatus();
}

TEST(Archive, EveryTruncationFailsCleanly)
{
    const Bytes full = ListFixture();
    ASSERT_EQ(LoadList(full), Archive::none);
    // Covers each proper prefix, from the empty input to one byte short.
    for (std::size_t n = 0; n < full.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_NE(LoadList(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n))),
                  Archive::none);
    }
    EXPECT_EQ(g_liveObjects, 0);
}

TEST(Archive, CorruptedInputFailsWithItsCause)
{
    struct Case {
        const char* what;
        Bytes bytes;
        int cause;
    };
    // Works on its own copy of head, so it can append to it. It writes no length; head has to end
    // with one.
    auto withName = [](Bytes head, const std::string& name, Bytes tail) {
        AppendText(head, name);
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // Each entry starts with the list count. In the object tag case 01 00 lacks the class bit, yet
    // index 1 is the class record, so it names no object. The big tag asks for index 7FFFFFFF.
    const Case cases[] = {
        {"unknown class", withName({1, 0, 0xFF, 0xFF, 1, 0, 5, 0}, "NoSuch", {}), Archive::badClass},
        {"name too long", {1, 0, 0xFF, 0xFF, 1, 0, 0x00, 0x70, 'T'}, Archive::badClass},
        {"empty name", {1, 0, 0xFF, 0xFF, 1, 0, 0, 0}, Archive::badClass},
        {"class index never defined", {1, 0, 0x05, 0x80}, Archive::badIndex},
        {"object index never defined", {1, 0, 0x09, 0x00}, Archive::badIndex},
        {"object tag naming a class",
         withName({2, 0, 0xFF, 0xFF, 1, 0, 5, 0}, "TestA", {7, 0, 0, 0, 0x01, 0x00}), Archive::badIndex},
        {"big tag past the table", {1, 0, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F}, Archive::badIndex},
        {"count larger than the file", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}, Archive::endOfFile},
        {"not-serialisable base class", withName({1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 7, 0}, "CObject", {}),
         Archive::badClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadList(c.bytes), c.cause);
    }

    // The prefix claims 7FFFFFFF bytes and one is there. The result is empty rather than the
    // partial text.
    Archive longString(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'});
    EXPECT_EQ(longString.ReadString(), "");
    EXPECT_EQ(longString.GetStatus(), Archive::endOfFile);
    EXPECT_EQ(g_liveObjects, 0);
}

TEST(Archive, DeepNestingFailsInsteadOfOverflowingTheStack)
{
    Bytes b;
    Append(b, {0xFF, 0xFF, 1, 0, 8, 0});
    AppendText(b, "TestNode");
    // Every pair of bytes opens another TestNode inside the last. Running into the end of the
    // input would give endOfFile, so the genericException expected below shows that the depth was
    // refused first.
    for (int i = 0; i < 100000; ++i)
        Append(b, {0x01, 0x80});
    Archive in(b);
    EXPECT_EQ(in.ReadOwnedObject<TestNode>(), nullptr);
    EXPECT_EQ(in.GetStatus(), Archive::genericException);
}

TEST(Archive, AnObjectCannotOwnItselfOrItsParent)
{
    Bytes self;  // a node whose child is the node itself (object 2)
    Append(self, {0xFF, 0xFF, 1, 0, 8, 0});
    AppendText(self, "TestNode");
    Append(self, {0x02, 0x00});
    Archive in(self);
    // Accepting the reference would make the node's unique_ptr hold the node itself.
    EXPECT_EQ(in.ReadObjectAs<TestNode>(), nullptr);
    EXPECT_EQ(in.GetStatus(), Archive::badIndex);

    Bytes loop = self;  // parent (2) -> child (3) -> the parent again
    // Cuts off the child tag, then gives the parent a real child whose own child tag names the
    // parent.
    loop.resize(loop.size() - 2);
    Append(loop, {0x01, 0x80, 0x02, 0x00});
    Archive in2(loop);
    EXPECT_EQ(in2.ReadOwnedObject<TestNode>(), nullptr);
    EXPECT_EQ(in2.GetStatus(), Archive::badIndex);
}

TEST(Archive, LoadNewHandsOverOnlyAFaultlessObject)
{
    Bytes good = {7, 0, 0, 0};
    Archive in(good);
    auto a = platform::LoadNew<TestA>(in);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->value, 7);
    Archive shortInput(Bytes{7, 0});
    EXPECT_EQ(platform::LoadNew<TestA>(shortInput), nullptr);

    {
        Archive typed(ListFixture());
        typed.ReadCount();
        // ReadObjectAs gives a pointer to an object the archive still owns, so it is not to be
        // deleted here.
        EXPECT_NE(typed.ReadObjectAs<TestA>(), nullptr);
        EXPECT_EQ(typed.ReadObjectAs<TestA>(), nullptr);  // a TestB
        EXPECT_EQ(typed.GetStatus(), Archive::badClass);
    }
    EXPECT_EQ(g_liveObjects, 1);  // a; the archive deleted what it kept
}

platform::Object* MakeTestA()
{
    return new TestA(5);
}

TEST(ClassRegistry, OneClassPerNameAndPrivateRegistries)
{
    EXPECT_TRUE(platform::ClassRegistry::Global().Conflicts().empty());
    EXPECT_EQ(platform::ClassRegistry::Global().Find("TestA"), &TestA::classInfo);

    // A reader of old files can map a stored name to a class of its own.
    static const platform::ClassInfo oldName{"COldA", 1, &MakeTestA};
    static const platform::ClassInfo clash{"COldA", 2, &MakeTestA};
    platform::ClassRegistry legacy;
    EXPECT_TRUE(legacy.Register(oldName));
    // The same info may be registered twice. Another info under the same name is refused and noted
    // as a conflict.
    EXPECT_TRUE(legacy.Register(oldName));
    EXPECT_FALSE(legacy.Register(clash));
    EXPECT_EQ(legacy.Conflicts().size(), 1u);

    Bytes b;
    Append(b, {0xFF, 0xFF, 1, 0, 5, 0});
    AppendText(b, "COldA");
    Append(b, {9, 0, 0, 0});
    Archive in(b);
    // Has to come before the first read, where the stored name is looked up.
    in.SetClassRegistry(&legacy);
    auto a = in.ReadOwnedObject<TestA>();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->value, 9);
    EXPECT_TRUE(in.Ok());
}

TEST(Archive, ReadingAStoringArchiveAndWritingALoadingOneFail)
{
    Archive out;
    out.ReadInt32();
    EXPECT_EQ(out.GetStatus(), Archive::writeOnly);
    Archive in(Bytes{1, 2, 3, 4});
    in << 5;
    EXPECT_EQ(in.GetStatus(), Archive::readOnly);
}

TEST(Archive, FileRoundTripReplacesTheTargetWithoutLeftovers)
{
    tavotest::TempDir dir;
    const std::string path = (dir / "job.tav").string();
    tavotest::WriteText(path, "old contents");
    TestA a(42);
    Archive out;
    out << &a << std::string("text");
    ASSERT_FALSE(out.SaveToFile(path).Failed());
    EXPECT_EQ(tavotest::ReadBytes(path), out.GetBuffer());
    // Exactly one entry means that no temporary file stays beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()), 1);

    platform::FileException error;
    auto in = Archive::OpenForLoading(path, &error);
    EXPECT_FALSE(error.Failed());
    auto loaded = in->ReadOwnedObject<TestA>();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->value, 42);
    EXPECT_EQ(in->ReadString(), "text");

    // An archive comes back even on failure, already marked as failed, so it can be queried like
    // any other.
    auto missing = Archive::OpenForLoading((dir / "none.tav").string(), &error);
    EXPECT_EQ(error.cause, platform::FileException::fileNotFound);
    EXPECT_TRUE(missing->Failed());

    // The limit is one byte less than the file holds, and nothing of the file is loaded.
    auto tooLarge = Archive::OpenForLoading(path, &error, out.GetBuffer().size() - 1);
    EXPECT_EQ(error.cause, platform::FileException::tooLarge);
    EXPECT_TRUE(tooLarge->Failed());
    EXPECT_EQ(tooLarge->Remaining(), 0u);

    const auto badFolder = out.SaveToFile((dir / "no" / "such.tav").string());
    EXPECT_EQ(badFolder.cause, platform::FileException::badPath);
}

}  // namespace archive_test
