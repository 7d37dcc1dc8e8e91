// Compiled (never linked) by the layer tests with one layer's include set: its own header must be
// found, the header of a layer it may not include must not be.
#include LAYER_OWN_HEADER
#include LAYER_FORBIDDEN_HEADER
