/*
 * Registers the testbed tile, whose behaviour sits in its header.
 */
#include "ui/testbed/TestListElement.h"

#include "platform/engine/ComponentRegistry.h"

CF_REGISTER_COMPONENT(TestListElement);
