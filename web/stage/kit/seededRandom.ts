// Park–Miller generator: painted textures and the town draw from it so they come out the
// same on every run.

const modulus = 2147483647;

export function seededRandom(seed: number): () => number {
  let state = seed;
  return () => {
    state = (state * 16807) % modulus;
    return (state - 1) / (modulus - 1);
  };
}
