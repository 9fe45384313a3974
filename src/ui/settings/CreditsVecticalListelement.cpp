/*
 * Registers the credits element as a component; its behaviour stands in the header.
 */
#include "ui/settings/CreditsVecticalListelement.h"

#include "platform/engine/ComponentRegistry.h"

CF_REGISTER_COMPONENT(CreditsVecticalListelement);
