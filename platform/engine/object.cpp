/*
 * Hands out object and subscription ids from two separate counters starting at 1, and ties each
 * object's anchor to its lifetime.
 */
#include "platform/engine/object.h"

#include "platform/engine/event.h"

namespace engine {
namespace {
std::uint64_t g_nextObjectId = 1;
std::uint64_t g_nextSubscription = 1;
}  // namespace

Object::Object() : anchor_(std::make_shared<Anchor>()), id_(g_nextObjectId++) { anchor_->object = this; }

Object::~Object() { anchor_->object = nullptr; }

namespace detail {
SubscriptionId NextSubscriptionId() { return g_nextSubscription++; }
}  // namespace detail

}  // namespace engine
