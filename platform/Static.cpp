#include "platform/Static.h"

#include <vector>

namespace engine {

namespace {
// Built on first use: fields register while the program's statics are made,
// in an order no one controls.
std::vector<StaticField*>& fields() {
    static std::vector<StaticField*> all;
    return all;
}
}  // namespace

StaticField::StaticField() {
    fields().push_back(this);
}

void StaticField::resetAll() {
    for (StaticField* f : fields()) f->reset();
}

}  // namespace engine
