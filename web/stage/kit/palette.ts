// The shop's own colours, shared by every hand-made shape.
export const palette = {
  plaster: '#f6ead4',
  cream: '#f8eeda',
  teal: '#6fa79d',
  tealDark: '#4c857d',
  tealPale: '#a9cfc6',
  wood: '#c68a52',
  woodDark: '#96603a',
  woodPale: '#dfb07a',
  brass: '#d9aa4a',
  stone: '#b8ad9e',
  terracotta: '#cc6a4b',
  mustard: '#e4ad44',
  sage: '#8fb07e',
  rose: '#dc8795',
  slate: '#5f7682',
  ink: '#4a3b34',
} as const;
