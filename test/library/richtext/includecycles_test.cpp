// The rich-text library's units (a header and its source) include one
// another without a cycle: each rests only on the units below it, so that
// one can be read, changed and tested without the ones above it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

namespace fs = std::filesystem;

using Graph = std::map<std::string, std::set<std::string>>;

// Each unit of `folder` (a file's name without its suffix) and the units
// whose headers its header or its source includes by a quoted name.
Graph Units(const fs::path& folder)
{
    Graph units;
    std::set<std::string> headers;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".h")
            headers.insert(entry.path().filename().string());
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const fs::path& path = entry.path();
        if (path.extension() != ".h" && path.extension() != ".cpp")
            continue;
        const std::string unit = path.stem().string();
        std::set<std::string>& uses = units[unit];
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            const std::string::size_type start = line.find_first_not_of(" \t");
            if (start == std::string::npos || line.compare(start, 1, "#") != 0)
                continue;
            const std::string::size_type include = line.find("include", start);
            const std::string::size_type open = line.find('"', include);
            const std::string::size_type close = open == std::string::npos ? open : line.find('"', open + 1);
            if (include == std::string::npos || close == std::string::npos)
                continue;
            const std::string name = line.substr(open + 1, close - open - 1);
            const std::string used = fs::path(name).stem().string();
            if (headers.count(name) != 0 && used != unit)
                uses.insert(used);
        }
    }
    return units;
}

// One cycle among `units`, from a unit back to it (empty when there is none).
std::vector<std::string> Cycle(const Graph& units)
{
    enum class Mark { Unseen, OnPath, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::vector<std::string> found;
    std::function<bool(const std::string&)> visit = [&](const std::string& unit) {
        marks[unit] = Mark::OnPath;
        path.push_back(unit);
        const auto uses = units.find(unit);
        if (uses != units.end()) {
            for (const std::string& used : uses->second) {
                if (marks[used] == Mark::OnPath) {
                    found.assign(std::find(path.begin(), path.end(), used), path.end());
                    found.push_back(used);
                    return true;
                }
                if (marks[used] == Mark::Unseen && visit(used))
                    return true;
            }
        }
        path.pop_back();
        marks[unit] = Mark::Done;
        return false;
    };
    for (const auto& each : units) {
        if (marks[each.first] == Mark::Unseen && visit(each.first))
            break;
    }
    return found;
}

std::string Joined(const std::vector<std::string>& units)
{
    std::string joined;
    for (const std::string& unit : units)
        joined += (joined.empty() ? "" : " -> ") + unit;
    return joined;
}

TEST(IncludeCyclesTest, NoUnitOfTheLibraryRestsOnOneThatRestsOnIt)
{
    const Graph units = Units(fs::path(QUILLON_SOURCE_DIR) / "library" / "richtext");
    ASSERT_GT(units.size(), 1u);
    const std::vector<std::string> cycle = Cycle(units);
    EXPECT_TRUE(cycle.empty()) << Joined(cycle);
}

// The check finds a cycle however it closes: through a source, through a
// header alone, over several units; and none where the includes only go
// down, whatever the quoted names that are no header of the folder.
TEST(IncludeCyclesTest, FindsACycleThroughAHeaderOrASource)
{
    struct
    {
        const char* name;
        std::map<std::string, std::string> files;
        std::string cycle;
    } cases[] = {
        {"a source includes the header that includes its own",
         {{"road.h", "#include \"base.h\"\n"}, {"road.cpp", "#include \"road.h\"\n"},
          {"base.h", ""}, {"base.cpp", "#include \"base.h\"\n#include \"road.h\"\n"}},
         "base -> road -> base"},
        {"headers include each other",
         {{"a.h", "#include \"b.h\"\n"}, {"b.h", "  #  include \"a.h\" // back\n"}},
         "a -> b -> a"},
        {"three units",
         {{"a.h", ""}, {"a.cpp", "#include \"b.h\"\n"}, {"b.h", "#include \"c.h\"\n"},
          {"c.h", ""}, {"c.cpp", "#include \"a.h\"\n"}},
         "a -> b -> c -> a"},
        {"includes only go down",
         {{"a.h", "#include \"b.h\"\n#include <c.h>\n"}, {"a.cpp", "#include \"a.h\"\n#include \"a.moc\"\n"},
          {"b.h", "#include \"elsewhere.h\"\n// #include \"a.h\" as text\n"},
          {"b.cpp", "#include \"b.h\"\nconst char* s = \"a.h\";\n"}},
         ""},
    };
    for (const auto& each : cases) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        for (const auto& file : each.files)
            std::ofstream(fs::path(folder.path().toStdString()) / file.first) << file.second;
        EXPECT_EQ(Joined(Cycle(Units(folder.path().toStdString()))), each.cycle) << each.name;
    }
}

} // namespace
