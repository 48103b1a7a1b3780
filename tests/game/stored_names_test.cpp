// Scene files, templates, input scripts and animation events refer to component
// types, fields and operations by their stored names. The committed reference
// page is the contract: any change to a stored name (or a new one) must show up
// as a change to docs/components.md, made on purpose with
//     build/roombrawl --describe-types > docs/components.md
#include <fstream>
#include <sstream>

#include "app/runner.h"
#include "tests/engine/test_support.h"

namespace rb::test {
namespace {

TEST_F(EngineTest, StoredNamesMatchTheCommittedReference) {
    std::ifstream in(sourceDir() + "/docs/components.md");
    ASSERT_TRUE(in) << "docs/components.md is missing";
    std::stringstream committed;
    committed << in.rdbuf();
    const std::string generated = describeTypes(engine->registry());
    if (generated == committed.str()) return;
    // Name the first line that differs, so the failure says which name moved.
    std::istringstream a(committed.str()), b(generated);
    std::string la, lb;
    int line = 0;
    while (true) {
        bool ea = !std::getline(a, la), eb = !std::getline(b, lb);
        ++line;
        if (ea && eb) break;
        if (ea || eb || la != lb) {
            FAIL() << "docs/components.md line " << line << ": committed '" << (ea ? "<end>" : la) << "', registered '"
                   << (eb ? "<end>" : lb)
                   << "'. A stored name changed; if that is meant, regenerate the page with "
                      "build/roombrawl --describe-types > docs/components.md";
        }
    }
}

}  // namespace
}  // namespace rb::test
