# The report library libRegValue.so is part of the runtime tree: the program
# and the tests load it from their own folder.
add_dependencies(kelvora_runtime RegValue)
