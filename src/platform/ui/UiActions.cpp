/*
 * Keeps a table from method names to registered calls, and runs a scene's binding by trying the
 * calls under its name on the target.
 */
#include "platform/ui/UiActions.h"

#include <map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace platform {

using QuillonStudio::Debug::Log;

namespace {
std::map<std::string, std::vector<UiActions::Call>>& Table() {
    // Built on first use, so a registration run by a static object in another source file finds it
    // ready.
    static std::map<std::string, std::vector<UiActions::Call>> table;
    return table;
}
}  // namespace

void UiActions::Register(const std::string& method, Call call) {
    Table()[method].push_back(std::move(call));
}

bool UiActions::Invoke(Component* target, const std::string& method) {
    if (!target || !target->IsAlive()) {
        Log::Ef("UI action %s: its target is gone", method.c_str());
        return false;
    }
    auto it = Table().find(method);
    // Types may share a method name; a call answers false for a foreign target, and the first true
    // ends the search.
    if (it != Table().end())
        for (const Call& call : it->second)
            if (call(target))
                return true;
    Log::Ef("UI action %s: %s on '%s' has no such action", method.c_str(), target->TypeName(),
            target->gameObject()->name.c_str());
    return false;
}

}  // namespace platform
