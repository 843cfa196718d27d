#pragma once

namespace QMLExtensions {

// Registers the program's own QML types in the module "Kestrova" 1.0. Safe to call more than once.
void registerQmlTypes();

} // namespace QMLExtensions
