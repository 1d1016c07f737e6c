/*
 * Feeds broken content to the loading code and checks that it is refused or reported with enough
 * detail to find the mistake. The prefab test writes JSON files, loads them through db and
 * instantiates them, then looks for the expected text in the collected faults or in the load
 * error. The other two tests work a layer lower: one calls ReadContentFile on real files, the
 * other hands text straight to ContentJson::Parse and inspects the report. The collected faults
 * are fixture state shared by the steps of a test, so they are cleared before a new expectation is
 * checked.
 */
#include "engine/content/ContentFile.h"
#include "engine/content/ContentJson.h"
#include "engine/content/Instantiate.h"
#include "tests/engine/content/ContentFixture.h"

namespace engine::test {
namespace {

using ContentErrorTest = ContentTest;

// Each case is one prefab file; fatal ones make nothing, the rest load with the fault reported.
TEST_F(ContentErrorTest, PrefabFaultsNameFileObjectAndField) {
    // Helpers for the cases below. Bullet is a valid prefab to nest, while Loop1 and Loop2 nest
    // each other, so the Cycle case enters a loop that does not lead back to itself.
    Write("prefabs/Bullet.prefab.json", R"({"name": "Bullet"})");
    Write("prefabs/Loop1.prefab.json", R"({"name": "L1", "children": [{"prefab": "prefabs/Loop2"}]})");
    Write("prefabs/Loop2.prefab.json", R"({"name": "L2", "children": [{"prefab": "prefabs/Loop1"}]})");
    struct Case {
        // The id has no extension; the loop adds ".prefab.json" when it writes the file.
        const char* id;
        const char* text;
        bool made;
        // Searched for as a fragment, so a case may give only the part of the message it cares
        // about.
        const char* fault;
    };
    const Case cases[] = {
        {"prefabs/Syntax", "{\n  \"name\": \"A\",\n  \"components\": [ {\"type\": \"Gadget\" ,, } ]\n}",
         false, "prefabs/Syntax.prefab.json:3:38: syntax error"},
        {"prefabs/Unknown",
         R"({"name": "A", "children": [{"name": "Child", "components": [{"type": "Gizmo"}]}]})", false,
         "prefabs/Unknown.prefab.json: A/Child: components[0]: unknown component type 'Gizmo'"},
        {"prefabs/NoType", R"({"name": "A", "components": [{"count": 1}]})", false,
         "prefabs/NoType.prefab.json: A: components[0] must be an object with a \"type\" string"},
        {"prefabs/Array", R"([{"name": "A"}])", false, "a prefab holds one object node, not an array"},
        {"prefabs/BadChild", R"({"name": "A", "children": [3]})", false,
         "A: an object node must be a JSON object"},
        {"prefabs/MissingNested", R"({"name": "A", "children": [{"prefab": "prefabs/Ghost"}]})", false,
         "nested prefab 'prefabs/Ghost' cannot be used: Prefab 'prefabs/Ghost' does not exist"},
        {"prefabs/Cycle", R"({"name": "C", "children": [{"prefab": "prefabs/Loop1"}]})", false,
         "prefab nesting cycle: prefabs/Cycle -> prefabs/Loop1 -> prefabs/Loop2 -> prefabs/Loop1"},
        {"prefabs/UnknownField", R"({"name": "A", "components": [{"type": "Gadget", "cuont": 3}]})", true,
         "prefabs/UnknownField.prefab.json: A: warning: component Gadget has no field 'cuont' (ignored)"},
        {"prefabs/WrongType", R"({"name": "A", "components": [{"type": "Gadget", "count": "seven"}]})", true,
         "prefabs/WrongType.prefab.json: A: component Gadget, field 'count': expected an integer, got a "
         "string "
         "(the default is kept)"},
        {"prefabs/Dangling", R"({"name": "A", "components": [{"type": "Gadget", "target": "Nope/Deeper"}]})",
         true,
         "A: component Gadget, field 'target': no object at 'Nope/Deeper' below the prefab root; the "
         "reference "
         "stays empty"},
        {"prefabs/MissingAsset",
         R"({"name": "A", "components": [{"type": "Gadget", "spawn": "prefabs/Ghost"}]})", true,
         "field 'spawn': Prefab 'prefabs/Ghost' does not exist (no file prefabs/Ghost.prefab.json)"},
        {"prefabs/BadPose", R"({"name": "A", "position": [1, 2], "layer": 40, "unknown": 1})", true,
         "A: position: expected 3 numbers [x, y, z], got 2 (the default is kept)"},
        {"prefabs/BadOverride",
         R"({"name": "A", "children": [{"prefab": "prefabs/Bullet", "overrides": [{"path": "Nope", "active": false}]}]})",
         true, "override path 'Nope' names no object in prefab 'prefabs/Bullet' (skipped)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Without this a message left by the previous case could satisfy the check of this one.
        faults.clear();
        errors.clear();
        Write(std::string(c.id) + ".prefab.json", c.text);
        std::string error;
        const Prefab* prefab = db.Load<Prefab>(c.id, &error);
        GameObject* made = prefab ? Instantiate(*prefab) : nullptr;
        // A refusal may come from Load or from Instantiate; both end as a null object here.
        EXPECT_EQ(made != nullptr, c.made) << error;
        if (made) {
            if (auto* g = made->GetComponent<Gadget>()) {
                // The Gadget cases that load each spoil one field at most, so all three must still
                // hold their defaults: "seven" leaves count at 0, a dangling path leaves target
                // null and a missing prefab leaves spawn empty. BadPose and BadOverride have no
                // Gadget and skip this.
                EXPECT_EQ(g->count, 0);
                EXPECT_EQ(g->target.get(), nullptr);
                EXPECT_TRUE(g->spawn.empty());
            }
        }
        // The text may arrive by either route: in the faults list or in the error string filled by
        // Load.
        EXPECT_TRUE(Contains(faults, c.fault) || error.find(c.fault) != std::string::npos)
            << "faults:\n"
            << Lines(faults) << "load error: " << error;
    }
    // A tree nested past the limit is refused, not followed down the stack.
    std::string deep = R"({"name": "A")";
    // Each round opens one array and one object, and the second loop closes them in pairs. The
    // last brace, added on writing, closes the root, so the text is valid JSON and only its depth
    // can be the reason for refusal.
    for (int i = 0; i < 5000; ++i)
        deep += R"(, "children": [{"name": "N")";
    for (int i = 0; i < 5000; ++i)
        deep += "}]";
    Write("prefabs/Deep.prefab.json", deep + "}");
    faults.clear();
    EXPECT_EQ(Instantiate(db.Load<Prefab>("prefabs/Deep")), nullptr);
    EXPECT_TRUE(Contains(faults, "objects are nested deeper than 64 levels")) << Lines(faults);
    // No such file was written, so the result of a failed Load goes straight into Instantiate,
    // which must answer null.
    EXPECT_EQ(Instantiate(db.Load<Prefab>("prefabs/Nothing")), nullptr);

    // The first build of a prefab reports its faults; pooled copies do not repeat them.
    faults.clear();
    // Relies on the loop above having already built WrongType from the same db, which is when its
    // fault was reported.
    EXPECT_TRUE(Instantiate(*db.Load<Prefab>("prefabs/WrongType")));
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// Every loader reads through one reader: binary bytes come back whole, and a path that is
// missing, a folder or too big is refused with the file named, before anything is read.
TEST_F(ContentErrorTest, ContentFilesAreReadWholeOrRefusedByName) {
    // The length is given because the text holds a zero byte: without it the string would end
    // after "PK", 2 bytes instead of 9. The space after \xff also matters, as the "e" would
    // otherwise be read as another hex digit.
    const std::string binary("PK\0\x01\xff end", 9);
    Write("sounds/Click.wav", binary);
    // A folder with an image's name. This also creates textures, which the stream below needs,
    // since opening a file does not create its directory.
    std::filesystem::create_directories(dir.path() / "textures/Folder.png");
    { std::ofstream(dir.path() / "textures/Huge.png").put('x'); }
    // Sparse: the size is there without writing it.
    std::filesystem::resize_file(dir.path() / "textures/Huge.png", kMaxContentFileBytes + 1);
    std::string bytes, error;
    ASSERT_TRUE(ReadContentFile(dir.path() / "sounds/Click.wav", bytes, error)) << error;
    EXPECT_EQ(bytes, binary);
    struct Case {
        const char* file;
        const char* why;
    };
    // A folder gets the same answer as a missing file. Huge.png is one byte over the limit, the
    // smallest size that must be refused.
    for (const Case& c :
         {Case{"textures/Missing.png", "file not found"}, Case{"textures/Folder.png", "file not found"},
          Case{"textures/Huge.png", "larger than"}}) {
        error.clear();
        EXPECT_FALSE(ReadContentFile(dir.path() / c.file, bytes, error)) << c.file;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
    }
}

// The position is where the parser stopped: the last character of the offending token.
TEST_F(ContentErrorTest, SyntaxErrorsGiveLineAndColumn) {
    struct Case {
        const char* text;
        int line, column;
    };
    // In the first case "tru" fills columns 7 to 9 and the brace at 10 stands where the "e" should
    // be. In the second, the key "b" fills columns 3 to 5 and is reported at its closing quote.
    // The third shows that a comment line is accepted and still counted. In the last the text ends
    // after column 7, so the position is one past it.
    const Case cases[] = {
        {"{\"a\": tru}", 1, 10},
        {"{\n  \"a\": 1\n  \"b\": 2\n}", 3, 5},
        {"// header\n{\"a\": [1, 2,]}", 2, 13},
        {"{\"a\": 1", 1, 8},
    };
    for (const Case& c : cases) {
        ContentReport report;
        nlohmann::json out;
        EXPECT_FALSE(ContentJson::Parse(c.text, "x.json", out, report));
        // Stops the test here if the count is wrong, because the next line indexes the first
        // fault.
        ASSERT_EQ(report.faults().size(), 1u);
        const ContentFault& f = report.faults()[0];
        EXPECT_EQ(f.level, FaultLevel::Fatal);
        EXPECT_EQ(f.line, c.line) << c.text << "\n" << f.ToString();
        EXPECT_EQ(f.column, c.column) << c.text << "\n" << f.ToString();
    }
}

} // namespace
} // namespace engine::test
