#include "app/generation/class_list_file.hpp"

#include <string>

#include "app/window/file_path.hpp"
#include "platform/input_file.hpp"
#include "worksheet/class_list_text.hpp"
#include "worksheet/class_set.hpp"

namespace kvilo {

ClassListFile read_class_list_file(const QString& path) {
    std::string bytes;
    try {
        bytes = read_input_file(to_path(path), CLASS_LIST_FILE_LIMIT);
    } catch (const InputFileError& e) {
        throw ClassListFileError(e.what());
    }
    try {
        ClassListText text = decode_class_list(bytes, is_class_table(to_path(path)));
        return {QString::fromStdString(text.names), text.encoding};
    } catch (const ClassListError& e) {
        throw ClassListFileError(e.what());
    }
}

}  // namespace kvilo
