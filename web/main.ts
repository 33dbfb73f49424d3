// Entry module of the page. Boots in both views: the main window and the small view
// (query "mini").
const params = new URLSearchParams(location.search);
const view = params.has('mini') ? 'mini' : 'main';
document.documentElement.dataset.view = view;
import './bridge-probe';
