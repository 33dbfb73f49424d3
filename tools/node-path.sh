# Sourced by the build, run and test scripts: the Node.js and npm that the set-up script installs
# into tools/node-toolchain (when the machine has no fitting one) come first on PATH.
vudi_node_bin="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/node-toolchain/bin"
if [ -x "$vudi_node_bin/node" ]; then
  case ":$PATH:" in
    *":$vudi_node_bin:"*) ;;
    *) PATH="$vudi_node_bin:$PATH" ;;
  esac
  export PATH
fi
