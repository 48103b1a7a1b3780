// Operations called by name must exist: a misspelt name compiles, loads and
// only shows as a log line when that call first runs (or never, if it is rare).
//
// In the game's code the calls are invoke, invokeRepeating, cancelInvoke and
// isInvoking with a string literal. Rather than match them with a pattern,
// the scan reads each source file as C++ tokens (comments, strings, character
// literals and preprocessor lines taken apart properly) and follows the braces,
// so it knows which function body, and so which class, every call sits in:
// `void Fan::turn() {` opens a body of Fan, a `class X ... {` a body of X whose
// inline members belong to X, and lambdas and blocks belong to what holds
// them. A call on another object (`self->invoke(...)`) takes the class its
// receiver is declared with in that body (`Ref<AlertTrigger> self`). The class
// is then matched to the registered types it implements, by their C++ names
// (a class shared by several stored types, KindOf<Class, kind>, has each of
// them), and the name must be an operation of every one. Whatever the scan
// cannot place (a receiver of unknown type, a name that is not a literal, a
// class no stored type implements) fails the test instead of being skipped.
//
// In the content, every scene file is read and every template spawned with
// the game's own loader, and then, object by object: a button's operation
// must be an operation of some component of its target, and an animated
// object must answer every event of its controller (a model on show, none of
// whose components has any operation, answers none; its attack states never
// play). Every event of every controller file must be an operation of some
// registered type.
#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/scene/content.h"
#include "engine/ui/button.h"
#include "tests/game/game_test_support.h"

namespace rb::test {
namespace {

namespace fs = std::filesystem;

struct Token {
    enum Kind { Word, String, Punct } kind;
    std::string text;  // a string literal's value, without quotes
    int line;
};

// C++ tokens of a source, without comments, character literals or preprocessor lines.
std::vector<Token> tokenize(const std::string& src) {
    std::vector<Token> out;
    int line = 1;
    bool lineStart = true;
    size_t i = 0;
    const size_t n = src.size();
    auto skipTo = [&](const std::string& end) {
        size_t e = src.find(end, i);
        e = e == std::string::npos ? n : e + end.size();
        for (; i < e; ++i) line += src[i] == '\n';
    };
    while (i < n) {
        const char c = src[i];
        if (c == '\n') {
            ++line, ++i, lineStart = true;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (lineStart && c == '#') {  // to the end of the line, continuations included
            while (i < n && src[i] != '\n') i += src[i] == '\\' && i + 1 < n ? 2 : 1;
            continue;
        }
        lineStart = false;
        if (src.compare(i, 2, "//") == 0) {
            while (i < n && src[i] != '\n') ++i;
        } else if (src.compare(i, 2, "/*") == 0) {
            skipTo("*/");
        } else if (src.compare(i, 2, "R\"") == 0) {
            const size_t open = src.find('(', i);
            const std::string delim = ")" + src.substr(i + 2, open - i - 2) + "\"";
            const int at = line;
            const size_t body = open + 1;
            i = body;
            skipTo(delim);
            out.push_back({Token::String, src.substr(body, i - body - delim.size()), at});
        } else if (c == '"' || c == '\'') {
            std::string value;
            ++i;
            while (i < n && src[i] != c) {
                if (src[i] == '\\' && i + 1 < n) value += src[i++];
                value += src[i++];
            }
            ++i;
            if (c == '"') out.push_back({Token::String, value, line});
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            size_t e = i;
            while (e < n && (std::isalnum(static_cast<unsigned char>(src[e])) || src[e] == '_')) ++e;
            out.push_back({Token::Word, src.substr(i, e - i), line});
            i = e;
        } else {
            std::string p(1, c);
            if (src.compare(i, 2, "::") == 0 || src.compare(i, 2, "->") == 0) p = src.substr(i, 2);
            out.push_back({Token::Punct, p, line});
            i += p.size();
        }
    }
    return out;
}

// One call of a named operation found in a source.
struct NamedCall {
    std::string file;
    int line = 0;
    std::string call;       // invoke, invokeRepeating, cancelInvoke or isInvoking
    std::string operation;  // empty when the first argument is not a string literal
    std::string className;  // the class the call runs on; empty when the scan cannot tell
    std::string why;        // why the class is unknown
    std::string enclosing;  // the class whose member the call sits in (empty outside one)
};

bool isWord(const std::vector<Token>& t, size_t i, const char* w = nullptr) {
    return i < t.size() && t[i].kind == Token::Word && (!w || t[i].text == w);
}
bool isPunct(const std::vector<Token>& t, size_t i, const char* p) {
    return i < t.size() && t[i].kind == Token::Punct && t[i].text == p;
}

// The class a local name is declared with between `from` and `to`:
// `Ref<T> name`, `T* name`, `T& name` or `T name`.
std::string declaredClass(const std::vector<Token>& t, size_t from, size_t to, const std::string& name) {
    for (size_t k = to; k-- > from + 1;) {
        if (!isWord(t, k, name.c_str())) continue;
        size_t j = k - 1;
        if (isPunct(t, j, "*") || isPunct(t, j, "&")) --j;
        if (isPunct(t, j, ">") && j >= 3 && isWord(t, j - 1) && isPunct(t, j - 2, "<") && isWord(t, j - 3, "Ref"))
            return t[j - 1].text;
        if (isWord(t, j) && t[j].text != "return" && t[j].text != "auto" && t[j].text != "const") return t[j].text;
    }
    return {};
}

std::vector<NamedCall> namedCalls(const std::string& file, const std::string& src) {
    static const char* kCalls[] = {"invoke", "invokeRepeating", "cancelInvoke", "isInvoking"};
    const std::vector<Token> t = tokenize(src);
    // A frame per open brace: whether it is a namespace's, the class whose
    // code it holds, and where its head (a function's parameters) starts.
    struct Frame {
        bool ns;
        std::string cls;
        size_t start;
    };
    std::vector<Frame> frames;
    size_t headStart = 0;  // first token since the last ; { or }
    std::vector<NamedCall> out;
    auto code = [&]() -> const Frame* {  // the innermost frame that is not a namespace
        for (size_t k = frames.size(); k-- > 0;)
            if (!frames[k].ns) return &frames[k];
        return nullptr;
    };
    for (size_t i = 0; i < t.size(); ++i) {
        if (isPunct(t, i, "{")) {
            Frame f{false, code() ? code()->cls : std::string(), headStart};
            const bool atNamespaceLevel = !code();
            if (isWord(t, headStart, "namespace") ||
                (isWord(t, headStart, "inline") && isWord(t, headStart + 1, "namespace"))) {
                f.ns = true;
            } else {
                // A class or struct definition names its class; an enum does not.
                bool found = false;
                for (size_t k = headStart; k < i && !found; ++k) {
                    if (isPunct(t, k, "(") || isPunct(t, k, "=")) break;
                    if (isWord(t, k, "template") && isPunct(t, k + 1, "<")) {  // its parameters name no class
                        int depth = 0;
                        for (++k; k < i; ++k) {
                            depth += isPunct(t, k, "<") - isPunct(t, k, ">");
                            if (depth == 0) break;
                        }
                        continue;
                    }
                    if ((isWord(t, k, "class") || isWord(t, k, "struct")) && !(k > 0 && isWord(t, k - 1, "enum")) &&
                        isWord(t, k + 1)) {
                        f.cls = t[k + 1].text;
                        found = true;
                    }
                }
                // A function defined at namespace level: `X::name(` makes it X's.
                if (!found && atNamespaceLevel) {
                    f.cls.clear();
                    for (size_t k = headStart; k < i; ++k) {
                        if (!isPunct(t, k, "(")) continue;
                        size_t name = k - 1;
                        if (name > headStart && isPunct(t, name - 1, "~")) --name;
                        if (name >= headStart + 2 && isPunct(t, name - 1, "::") && isWord(t, name - 2))
                            f.cls = t[name - 2].text;
                        break;
                    }
                }
            }
            frames.push_back(f);
            headStart = i + 1;
            continue;
        }
        if (isPunct(t, i, "}")) {
            if (!frames.empty()) frames.pop_back();
            headStart = i + 1;
            continue;
        }
        if (isPunct(t, i, ";")) {
            headStart = i + 1;
            continue;
        }
        if (!isWord(t, i) || !isPunct(t, i + 1, "(")) continue;
        bool named = false;
        for (const char* c : kCalls) named = named || t[i].text == c;
        if (!named) continue;
        // The engine's own declarations (`void invoke(`, `bool Component::isInvoking(`) are no calls.
        const size_t before = i >= 2 && isPunct(t, i - 1, "::") ? i - 2 : i;
        if (before > 0 && (isWord(t, before - 1, "void") || isWord(t, before - 1, "bool"))) continue;
        NamedCall call{file, t[i].line, t[i].text, "", "", "", ""};
        if (isPunct(t, i + 2, ")")) continue;  // cancelInvoke(): every operation of its owner
        if (t[i + 2].kind == Token::String) call.operation = t[i + 2].text;
        const Frame* f = code();
        if (f) call.enclosing = f->cls;
        if (!f) {
            call.why = "outside any function";
        } else if (i >= 2 && (isPunct(t, i - 1, "->") || isPunct(t, i - 1, "."))) {
            if (isWord(t, i - 2, "this")) {
                call.className = f->cls;
            } else if (isWord(t, i - 2, "instance") && isPunct(t, i - 3, "::") && isWord(t, i - 4)) {
                call.className = t[i - 4].text;  // a singleton's `static Ref<C> instance`
            } else if (isPunct(t, i - 2, ")") && isPunct(t, i - 3, "(") && isPunct(t, i - 4, ">") && isWord(t, i - 5) &&
                       isPunct(t, i - 6, "<") && (isWord(t, i - 7, "getComponent") || isWord(t, i - 7, "require"))) {
                call.className = t[i - 5].text;
            } else if (isWord(t, i - 2) && (i < 3 || !(isPunct(t, i - 3, "->") || isPunct(t, i - 3, ".")))) {
                call.className = declaredClass(t, f->start, i - 2, t[i - 2].text);
                // Search the enclosing frames too: a lambda's capture is declared outside it.
                for (size_t k = frames.size(); call.className.empty() && k-- > 0;)
                    if (!frames[k].ns) call.className = declaredClass(t, frames[k].start, i - 2, t[i - 2].text);
                if (call.className.empty()) call.why = "the type of '" + t[i - 2].text + "' is not declared here";
            } else {
                call.why = "the receiver is not a plain name";
            }
        } else {
            call.className = f->cls;
        }
        if (call.className.empty() && call.why.empty()) call.why = "not inside a member function";
        out.push_back(call);
    }
    return out;
}

std::string demangled(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

bool namesClass(const std::string& qualified, const std::string& cls) {
    return qualified == cls ||
           (qualified.size() > cls.size() + 2 &&
            qualified.compare(qualified.size() - cls.size() - 2, std::string::npos, "::" + cls) == 0);
}

// The policy of an enemy kind's type (EnemyKind<Policy>), or "" for any other type.
std::string enemyPolicyOf(const std::string& typeName) {
    const std::string enemyKind = "rb::EnemyKind<";
    if (typeName.rfind(enemyKind, 0) != 0) return "";
    return typeName.substr(enemyKind.size(), typeName.size() - enemyKind.size() - 1);
}

// The registered types whose components are instances of `cls`: the class
// itself, or a kind of it (KindOf<cls, kind>). An enemy kind, EnemyKind<Policy>,
// is an EnemyBody; a call on the body from inside a policy's own members
// reaches only the kinds of that policy, from anywhere else every enemy kind.
std::vector<const TypeInfo*> typesOf(const Registry& registry, const std::string& cls, const std::string& enclosing) {
    bool inPolicy = false;
    for (const TypeInfo* t : registry.all()) {
        const std::string policy = enemyPolicyOf(demangled(t->type));
        inPolicy = inPolicy || (!policy.empty() && namesClass(policy, enclosing));
    }
    std::vector<const TypeInfo*> out;
    for (const TypeInfo* t : registry.all()) {
        std::string name = demangled(t->type);
        const std::string kind = "rb::KindOf<";
        const std::string policy = enemyPolicyOf(name);
        if (!policy.empty()) {
            if (cls == "EnemyBody" && (!inPolicy || namesClass(policy, enclosing))) out.push_back(t);
            continue;
        }
        if (name.rfind(kind, 0) == 0) name = name.substr(kind.size(), name.find(',') - kind.size());
        if (namesClass(name, cls)) out.push_back(t);
    }
    return out;
}

// What is wrong with the calls of one source: one line per call.
std::vector<std::string> checkCalls(const Registry& registry, const std::vector<NamedCall>& calls) {
    std::vector<std::string> faults;
    for (const NamedCall& c : calls) {
        const std::string at = c.file + ":" + std::to_string(c.line) + ": " + c.call + "(";
        if (c.operation.empty()) {
            faults.push_back(at + "...): the operation is not a string literal, so it cannot be checked");
            continue;
        }
        if (c.className.empty()) {
            faults.push_back(at + "\"" + c.operation + "\"): cannot tell which component type it calls (" + c.why +
                             ")");
            continue;
        }
        const std::vector<const TypeInfo*> types = typesOf(registry, c.className, c.enclosing);
        if (types.empty())
            faults.push_back(at + "\"" + c.operation + "\"): " + c.className + " is no registered component type");
        for (const TypeInfo* t : types)
            if (!t->findOperation(c.operation))
                faults.push_back(at + "\"" + c.operation + "\"): " + t->name + " (" + c.className +
                                 ") has no such operation");
    }
    return faults;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class NamedCallsTest : public GameTest {};

// The scan itself, on a source that has each form it must tell apart.
TEST_F(NamedCallsTest, TheScanPlacesEveryCallInItsClass) {
    const std::string src = R"(
#include "x.h"  // invoke("not a call")
namespace rb {
namespace {
constexpr float kDelay = 1.f;
void helper(Component& c) { c.invoke("stray", 1.f); }
}  // namespace
/* invoke("in a comment") */
void Fan::start() {
    invoke("turn", kDelay);
    engine().tweens().after([this] { cancelInvoke("turn"); });
    if (isInvoking("turn")) {
        Ref<AlertTrigger> self = this;
        after(1.f, [self] { self->invoke("fadeout", 1.f); });
    }
    char quote = '"';
    invoke(nameOf(quote), 1.f);
    if (quote) cancelInvoke("turn"); else Component::invoke("turn", 2.f);
}
template <class T>
class Television : public Component {
public:
    void unlock() { this->invokeRepeating("blink", 0.f, 1.f); }
    bool isInvoking(const char* op) const;
    void cancelInvoke(const char* op);
};
Furniture::~Furniture() { cancelInvoke(); }
}  // namespace rb
)";
    const std::vector<NamedCall> calls = namedCalls("scan.cpp", src);
    struct Expected {
        const char* operation;
        const char* className;
        int line;
    } expected[] = {
        {"stray", "Component", 6},       {"turn", "Fan", 10}, {"turn", "Fan", 11}, {"turn", "Fan", 12},
        {"fadeout", "AlertTrigger", 14}, {"", "Fan", 17},     {"turn", "Fan", 18}, {"turn", "Fan", 18},
        {"blink", "Television", 23},
    };
    ASSERT_EQ(calls.size(), std::size(expected));
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].operation, expected[i].operation);
        EXPECT_EQ(calls[i].className, expected[i].className);
        EXPECT_EQ(calls[i].line, expected[i].line);
    }
}

TEST_F(NamedCallsTest, EveryOperationTheGameCallsByNameIsRegisteredOnItsType) {
    std::vector<NamedCall> calls;
    for (const auto& entry : fs::recursive_directory_iterator(sourceDir() + "/game")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string rel = fs::relative(entry.path(), sourceDir()).string();
        for (const NamedCall& c : namedCalls(rel, readFile(entry.path()))) calls.push_back(c);
    }
    ASSERT_FALSE(calls.empty()) << "the scan found no call by name in game/";
    EXPECT_THAT(checkCalls(engine->registry(), calls), IsEmpty());
}

bool hasAnyOperation(const SceneObject& o) {
    for (auto& c : o.components())
        if (c->typeInfo() && !c->typeInfo()->operations.empty()) return true;
    return false;
}

bool answers(const SceneObject& o, const std::string& operation) {
    for (auto& c : o.components())
        if (c->typeInfo() && c->typeInfo()->findOperation(operation)) return true;
    return false;
}

// Buttons and animation events of the objects of a scene.
void checkBindings(const std::string& file, const Scene& scene, std::vector<std::string>& faults, int& bindings) {
    for (SceneObject* o : scene.allObjects()) {
        for (Button* b : o->getComponents<Button>()) {
            ++bindings;
            if (!b->target) faults.push_back(file + ": button on '" + o->path() + "' has no target");
            else if (!answers(*b->target, b->operation))
                faults.push_back(file + ": button on '" + o->path() + "' calls '" + b->operation +
                                 "', which no component of '" + b->target->path() + "' has");
        }
        for (Animator* a : o->getComponents<Animator>()) {
            if (!a->controller || !hasAnyOperation(*o)) continue;
            for (const AnimEvent& e : a->controller->events) {
                ++bindings;
                if (!answers(*o, e.operation))
                    faults.push_back(file + ": '" + o->path() + "' plays " + a->controller->path + ", whose state '" +
                                     e.state + "' calls '" + e.operation + "', which no component of it has");
            }
        }
    }
}

TEST_F(NamedCallsTest, EveryButtonAndAnimationEventOfTheContentNamesAnOperationOfItsTarget) {
    useContent("");
    std::vector<std::string> faults;
    int bindings = 0;
    const fs::path root = sourceDir() + "/content";
    for (const auto& entry : fs::directory_iterator(root / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        const std::string file = "scenes/" + entry.path().filename().string();
        const std::string name = entry.path().stem().string();
        try {
            std::unique_ptr<Scene> scene = readSceneFile(*engine, file, name, engine->content().buildIndexOf(name));
            checkBindings(file, *scene, faults, bindings);
        } catch (const LoadError& e) {
            faults.push_back(e.what());
        }
    }
    // Templates spawned in play (a ragdoll, a key) are in no scene file: each
    // is spawned on its own into a scene that is never entered.
    for (const auto& entry : fs::directory_iterator(root / "templates")) {
        if (entry.path().extension() != ".json") continue;
        const std::string file = "templates/" + entry.path().filename().string();
        Scene scene(*engine, "Templates", 0);
        try {
            auto tmpl = engine->content().loadTemplate(file);
            if (engine->content().instantiate(scene, *tmpl, vec3(0.f), quat(1, 0, 0, 0)))
                checkBindings(file, scene, faults, bindings);
        } catch (const LoadError& e) {
            faults.push_back(e.what());
        }
    }
    for (const auto& entry : fs::directory_iterator(root / "animations")) {
        if (entry.path().extension() != ".json") continue;
        const std::string file = "animations/" + entry.path().filename().string();
        auto ctrl = AnimatorController::fromJson(engine->content().readJson(file), file);
        for (const AnimEvent& e : ctrl->events) {
            bool known = false;
            for (const TypeInfo* t : engine->registry().all()) known = known || t->findOperation(e.operation);
            if (!known)
                faults.push_back(file + ": state '" + e.state + "' calls '" + e.operation +
                                 "', which no component type has");
        }
    }
    EXPECT_GT(bindings, 0) << "no button or animation event found in the content";
    EXPECT_THAT(faults, IsEmpty());
}

}  // namespace
}  // namespace rb::test
