/*
 * Turns the arguments into AppOptions in one pass, starting from the program's folder as the data
 * folder. The first problem found is written into the error field and ends the scan, so the
 * arguments after it are never read. Qt's own -platform and -style options are stepped over
 * together with their values.
 */
#include "app/app_options.h"

namespace qz {

AppOptions ParseOptions(const QStringList& arguments, const std::string& programFolder) {
  AppOptions options;
  options.dataDir = programFolder;
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    // Takes the argument after the option as its value and moves the index past it, so the loop
    // does not read that value as an option. At the end of the list it records an error and gives
    // nothing instead.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= arguments.size()) {
        options.error = arg.toStdString() + " needs a value";
        return std::nullopt;
      }
      return arguments[++i].toStdString();
    };
    if (arg == "--data-dir") {
      if (auto v = value()) options.dataDir = *v;
    } else if (arg == "--script") {
      if (auto v = value()) options.script = *v;
    } else if (arg == "--transcript") {
      if (auto v = value()) options.transcript = *v;
    } else if (arg == "--timing") {
      options.timing = true;
    } else if (arg == "--seed") {
      if (auto v = value()) {
        bool ok = false;
        qulonglong seed = QString::fromStdString(*v).toULongLong(&ok);
        if (ok) {
          options.seed = seed;
        } else {
          options.error = "--seed needs a whole number, not \"" + *v + "\"";
        }
      }
    } else if (arg == "-platform" || arg == "-style") {
      ++i;  // Qt's own options; QApplication has taken them already
    } else {
      options.error = "unknown argument \"" + arg.toStdString() + "\"";
    }
    if (!options.error.empty()) break;
  }
  return options;
}

}  // namespace qz
