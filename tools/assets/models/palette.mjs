// Named paints per look. Soft clay: calm pastels, flat. Village: warmer storybook colours,
// each with its brushwork kind so the painted swatches read as wood, plaster, cloth.
const soft = {
  wood: '#d9a77c', woodDark: '#a8735a', woodPale: '#f0d6b4', cream: '#fbf1e1', plaster: '#f4e6d4', white: '#fffaf2',
  teal: '#5fb3ab', tealDark: '#3f8f8a', sage: '#9cc59a', leaf: '#7fb77a', leafDark: '#5f9a62', pot: '#e0896a',
  terra: '#e5806a', rose: '#f0a3ad', pink: '#f6c1c8', gold: '#f2c45a', yellow: '#f6d77e', blue: '#8fb6e0', navy: '#4f6a9a',
  lilac: '#b9a2d8', orange: '#f3a15a', red: '#e0605a', dark: '#4a3f3c', grey: '#bdb5b0', metal: '#cfc8c2',
  glass: '#fff6e0', mirror: '#cfe6ee', screen: '#3d4654', ink: '#4a3f3c', skinBase: '#f2c7a5', snow: '#fbfbff',
  stone: '#d8ccc0', brick: '#d98c70', roof: '#c9705a', roofBlue: '#7e9fc4', pane: '#4d4b4a', lampPost: '#4a3f3c',
};
const village = {
  wood: '#b5835a/wood', woodDark: '#7d5538/wood', woodPale: '#e6c9a0/wood', cream: '#f6ead2/plaster',
  plaster: '#f2e4c8/plaster', white: '#fbf4e4/plaster', teal: '#4c857d', tealDark: '#35655f', sage: '#8fae84',
  leaf: '#6f9a5a/leaf', leafDark: '#4f7a45/leaf', pot: '#c46a48', terra: '#c9573f', rose: '#d9788a', pink: '#eab2b8',
  gold: '#d9aa4a', yellow: '#e8c56a', blue: '#6f94bf', navy: '#3e5478', lilac: '#9d86bd', orange: '#e08a3c',
  red: '#c4453c', dark: '#3f3531', grey: '#a89c90/stone', metal: '#b8aa98', glass: '#fff3d6/glass',
  mirror: '#c7dde0/glass', screen: '#37404a/ink', ink: '#3f3531/ink', skinBase: '#eec3a0', snow: '#f8f8fb',
  stone: '#c9b69a/stone', brick: '#b8654a/brick', roof: '#a9503c/roof', roofBlue: '#55708f/roof', pane: '#4b4a49/pane',
  lampPost: '#3a302c', fabric: '#f3efe8/fabric', // light and near-neutral: the page tints it with the store colour
};

/** The paints of a look; any '#rrggbb' passed to paint() is used as it is (village adds a kind). */
export function palette(look) {
  const p = look === 'village' ? village : soft;
  return {
    ...p,
    look,
    v: look === 'village',
    /** A free colour in the look's brushwork. */
    c: (hex, kind = 'paint') => (look === 'village' ? `${hex}/${kind}` : hex),
  };
}
