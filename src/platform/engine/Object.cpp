/*
 * Gives each new object its own liveness token and the next id from an atomic counter starting at
 * 1.
 */
#include "platform/engine/Object.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<uint64_t> nextId{1};
}

Object::Object() : alive_(std::make_shared<const int>(0)), id_(nextId++) {}

Object::~Object() = default;

}  // namespace platform
