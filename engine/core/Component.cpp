/*
 * Forwards to the owning object, which Attach sets after construction, so component constructors
 * can't call these.
 */
#include "engine/core/Component.h"

const std::string& Component::name() const {
    return m_GameObject->name();
}
const std::string& Component::tag() const {
    return m_GameObject->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return m_GameObject->CompareTag(tag);
}
