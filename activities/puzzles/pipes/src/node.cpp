/*
 * Turns a pipe's open sides by one step and copies its state.
 */
#include "pipes/node.hpp"

namespace pipes {

void Node::Rotate() {
  // With 4 directions, sides {0, 3} become {1, 0}.
  for (int& side : connections) side = (side + 1) % directions;
}

Node::Values Node::Copy() const {
  return {connections, directions, column, row, isStartNode, isGoalNode, connected, parentPoint};
}

}  // namespace pipes
